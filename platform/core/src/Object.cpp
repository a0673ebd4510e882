// SPDX-License-Identifier: MIT
#include "platform/Object.h"

#include <vector>

namespace platform {
namespace {

// Slots of the object table. A slot's generation grows every time its object dies, so a Ref
// made for the old object never resolves to a new one. Generation zero is never used.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::uint64_t nextInstanceId = 1;
  std::size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  if (t.freeSlots.empty()) {
    slot_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
  instanceId_ = t.nextInstanceId++;
  ++t.live;
}

Object::~Object() {
  auto& t = Table();
  auto& s = t.slots[slot_];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.freeSlots.push_back(slot_);
  --t.live;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
  auto& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const auto& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace platform
