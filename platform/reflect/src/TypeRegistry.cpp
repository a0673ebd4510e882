// SPDX-License-Identifier: MIT
#include "platform/TypeRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Maps each registered tag to its description for the whole process, with one mutex around both
// adding and finding. Only addresses are stored, so a registered description must outlive the
// lookups.
struct Registry {
  std::mutex mutex;
  std::map<std::string, const ClassDesc*, std::less<>> byTag;
};

Registry& State() {
  static auto* registry = new Registry();
  return *registry;
}

}  // namespace

void TypeRegistry::Add(const ClassDesc& desc) {
  if (desc.QualifiedName().empty())
    throw std::logic_error(desc.DisplayName() + " has no type name and cannot be registered");
  auto& r = State();
  std::lock_guard lock(r.mutex);
  // A taken tag leaves the old entry in place. The same address then counts as a harmless repeat,
  // while another address throws.
  auto [it, added] = r.byTag.emplace(desc.Tag(), &desc);
  if (!added && it->second != &desc)
    throw std::logic_error("two types are registered with the tag \"" + desc.Tag() + "\"");
}

const ClassDesc* TypeRegistry::Find(std::string_view tag) {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  auto it = r.byTag.find(tag);
  return it == r.byTag.end() ? nullptr : it->second;
}

bool TypeRegistry::Contains(const ClassDesc& desc) { return Find(desc.Tag()) == &desc; }

}  // namespace platform
