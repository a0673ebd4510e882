// SPDX-License-Identifier: MIT
#include <map>
#include <mutex>
#include <string>
#include <typeindex>

#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"

namespace platform {
namespace {

// Keeps one process-wide table per entry type, guarded by its own mutex, which the Add functions
// fill and the lookups read. Entries live in byTag and byType points into them; map nodes do not
// move and nothing is erased, so returned pointers stay valid after the lock is released.
template <class Entry>
struct Table {
  std::mutex mutex;
  std::map<std::string, Entry, std::less<>> byTag;
  std::map<std::type_index, const Entry*> byType;
};

template <class Entry>
Table<Entry>& TableOf() {
  // Never deleted, so lookups made during static destruction still find a live table.
  static auto* table = new Table<Entry>();
  return *table;
}

template <class Entry>
const Entry* FindIn(std::string_view tag) {
  auto& t = TableOf<Entry>();
  std::lock_guard lock(t.mutex);
  auto it = t.byTag.find(tag);
  return it == t.byTag.end() ? nullptr : &it->second;
}

}  // namespace

void ComponentRegistry::Add(Entry entry, const std::type_info& type) {
  auto& t = TableOf<Entry>();
  std::lock_guard lock(t.mutex);
  // TypeRegistry has refused a second class with the same tag already.
  auto [it, added] = t.byTag.emplace(entry.cls->Tag(), entry);
  // Points at the map's copy, since the parameter dies with the call. A repeated tag keeps the
  // first entry and adds no type.
  if (added) t.byType.emplace(std::type_index(type), &it->second);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view tag) { return FindIn<Entry>(tag); }

const ComponentRegistry::Entry* ComponentRegistry::FindFor(const Component& component) {
  auto& t = TableOf<Entry>();
  std::lock_guard lock(t.mutex);
  // typeid of the reference gives the dynamic type, and the match is exact: an unregistered
  // subclass yields null.
  auto it = t.byType.find(std::type_index(typeid(component)));
  return it == t.byType.end() ? nullptr : it->second;
}

void InstallerRegistry::Add(Entry entry) {
  auto& t = TableOf<Entry>();
  std::lock_guard lock(t.mutex);
  t.byTag.emplace(entry.cls->Tag(), entry);
}

const InstallerRegistry::Entry* InstallerRegistry::Find(std::string_view tag) { return FindIn<Entry>(tag); }

}  // namespace platform
