// SPDX-License-Identifier: MIT
#include "platform/TypeDesc.h"

#include <map>
#include <stdexcept>
#include <typeindex>

#include "platform/TypeOf.h"
#include "platform/TypeTags.h"

namespace platform {
namespace {

// Answers questions about described types: their names, members, enum entries and bases, and the
// real class of an object behind a base pointer. SetName, AddMember and AddBase fill a class
// description, and Publish then puts its address in a process-wide map by C++ type, which
// DynamicClass searches through FindByType. The mutex guards that map alone, so a description
// should be complete before it is published, and it must outlive later lookups.
struct DescribedTypes {
  std::mutex mutex;
  std::map<std::type_index, const ClassDesc*> byType;
};

// Allocated once and never deleted, so lookups made while other statics are being destroyed still
// find it.
DescribedTypes& DescribedRegistry() {
  static auto* types = new DescribedTypes();
  return *types;
}

// The same member reached through a derived object: upcast first, then the base's access.
class RebasedAccess final : public MemberInfo::Access {
 public:
  RebasedAccess(std::shared_ptr<const Access> inner, void* (*upcast)(void*))
      : inner_(std::move(inner)), upcast_(upcast) {}
  void* Address(void* obj) const override { return inner_->Address(upcast_(obj)); }
  void Get(const void* obj, void* out) const override { inner_->Get(upcast_(const_cast<void*>(obj)), out); }
  void Set(void* obj, void* in) const override { inner_->Set(upcast_(obj), in); }
  bool Writable() const override { return inner_->Writable(); }

 private:
  std::shared_ptr<const Access> inner_;
  void* (*upcast_)(void*);
};

}  // namespace

std::string_view KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int32:
      return "32-bit integer";
    case ValueKind::Int64:
      return "64-bit integer";
    case ValueKind::Float:
      return "float";
    case ValueKind::Double:
      return "double";
    case ValueKind::String:
      return "text";
    case ValueKind::DateTime:
      return "date";
    case ValueKind::Vec2:
      return "vector2";
    case ValueKind::Vec3:
      return "vector3";
    case ValueKind::Quat:
      return "quaternion";
    case ValueKind::Enum:
      return "enum";
    case ValueKind::Object:
      return "object";
    case ValueKind::Pointer:
      return "object reference";
    case ValueKind::List:
      return "list";
    case ValueKind::Array:
      return "array";
    case ValueKind::Dictionary:
      return "dictionary";
    case ValueKind::ObjectRef:
      return "scene object reference";
    case ValueKind::AssetRef:
      return "asset reference";
  }
  return "value";
}

// This cast and those below are not checked at run time, so kind_ must match the real class of the
// description. Another kind gives nullptr.
const ClassDesc* TypeDesc::AsClass() const {
  return kind_ == ValueKind::Object ? static_cast<const ClassDesc*>(this) : nullptr;
}
const EnumDesc* TypeDesc::AsEnum() const {
  return kind_ == ValueKind::Enum ? static_cast<const EnumDesc*>(this) : nullptr;
}
const PointerDesc* TypeDesc::AsPointer() const {
  return kind_ == ValueKind::Pointer ? static_cast<const PointerDesc*>(this) : nullptr;
}
const SequenceDesc* TypeDesc::AsSequence() const {
  return kind_ == ValueKind::List || kind_ == ValueKind::Array ? static_cast<const SequenceDesc*>(this) : nullptr;
}
const DictionaryDesc* TypeDesc::AsDictionary() const {
  return kind_ == ValueKind::Dictionary ? static_cast<const DictionaryDesc*>(this) : nullptr;
}
const ObjectRefDesc* TypeDesc::AsObjectRef() const {
  return kind_ == ValueKind::ObjectRef ? static_cast<const ObjectRefDesc*>(this) : nullptr;
}
const AssetRefDesc* TypeDesc::AsAssetRef() const {
  return kind_ == ValueKind::AssetRef ? static_cast<const AssetRefDesc*>(this) : nullptr;
}

// The throw means that a finished box has a value, so its users need not test for a failed Create.
ValueBox::ValueBox(const TypeDesc& type) : type_(&type), value_(type.Create()) {
  if (value_ == nullptr) {
    const ClassDesc* cls = type.AsClass();
    throw std::logic_error((cls ? cls->DisplayName() : type.Tag()) + " cannot be created without arguments");
  }
}

const std::string* MemberInfo::Attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes_)
    if (k == key) return &v;
  return nullptr;
}

// The copy keeps the rest of the member and replaces only its access, which wraps the old one.
// Rebasing again adds an upcast that runs before the earlier ones, so a member can be passed down
// several levels of inheritance.
MemberInfo MemberInfo::Rebased(void* (*upcast)(void*)) const {
  MemberInfo copy = *this;
  copy.access_ = std::make_shared<RebasedAccess>(access_, upcast);
  return copy;
}

std::string_view ClassDesc::SimpleName() const {
  std::string_view name = qualifiedName_;
  // The dot is looked for only before '<', since arguments can hold dots too:
  // "Game.Box<Data.Item>" gives "Box<Data.Item>".
  const auto dot = name.substr(0, name.find('<')).rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::string ClassDesc::DisplayName() const { return qualifiedName_.empty() ? TypeInfo().name() : qualifiedName_; }

const MemberInfo* ClassDesc::FindMember(std::string_view name) const {
  for (const auto& m : members_)
    if (m.Name() == name) return &m;
  return nullptr;
}

const MemberInfo* ClassDesc::FindJsonMember(std::string_view jsonName) const {
  for (const auto& m : members_)
    if (m.JsonName() == jsonName) return &m;
  return nullptr;
}

// A base pointer to a derived object yields the derived description, or nullptr if that class was
// not published. Without polymorphism there is no run-time type to ask, so the static class is the
// answer.
const ClassDesc* ClassDesc::DynamicClass(const void* obj) const {
  if (!ops_.polymorphic) return this;
  const std::type_info& dynamic = ops_.dynamicType(obj);
  if (dynamic == TypeInfo()) return this;
  return FindByType(dynamic);
}

// Searches the bases depth first and adjusts the pointer at each link, because a base may sit at
// another address inside the object. If two paths lead to the base, the first in bases_ order
// wins.
void* ClassDesc::Upcast(void* obj, const ClassDesc& base) const {
  if (&base == this) return obj;
  for (const BaseLink& link : bases_)
    if (void* found = link.base->Upcast(link.upcast(obj), base)) return found;
  return nullptr;
}

bool ClassDesc::DerivesFrom(const ClassDesc& base) const {
  if (&base == this) return true;
  for (const BaseLink& link : bases_)
    if (link.base->DerivesFrom(base)) return true;
  return false;
}

const ClassDesc* ClassDesc::FindByType(std::type_index type) {
  auto& d = DescribedRegistry();
  std::lock_guard lock(d.mutex);
  auto it = d.byType.find(type);
  return it == d.byType.end() ? nullptr : it->second;
}

void ClassDesc::SetName(std::string qualifiedName, std::string module) {
  // Named goes first: it throws on a bad name before a field has changed, and the next line moves
  // the string away.
  tag_ = TypeTags::Named(qualifiedName);
  qualifiedName_ = std::move(qualifiedName);
  module_ = std::move(module);
}

MemberInfo& ClassDesc::AddMember(MemberInfo member) {
  members_.push_back(std::move(member));
  return members_.back();
}

void ClassDesc::AddBase(const ClassDesc& base, void* (*upcast)(void*)) { bases_.push_back({&base, upcast}); }

void ClassDesc::Publish() const {
  auto& d = DescribedRegistry();
  std::lock_guard lock(d.mutex);
  // emplace keeps an entry that is already there, so the first description published for a type
  // stays the one found.
  d.byType.emplace(std::type_index(TypeInfo()), this);
}

// Where two entries share a value, the first one listed gives the name, while ValueOf accepts both
// names.
const std::string* EnumDesc::NameOf(std::int64_t value) const {
  for (const auto& e : entries_)
    if (e.value == value) return &e.name;
  return nullptr;
}

std::optional<std::int64_t> EnumDesc::ValueOf(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return e.value;
  return std::nullopt;
}

void EnumDesc::SetName(std::string qualifiedName, std::string module) {
  tag_ = TypeTags::Named(qualifiedName);
  qualifiedName_ = std::move(qualifiedName);
  module_ = std::move(module);
}

}  // namespace platform
