// SPDX-License-Identifier: MIT
// Runtime descriptions of value types: what kind of value a C++ type is, its type tag, how to
// make a new value of it, and, per kind, how to reach inside it (an object's members, a list's
// elements, a dictionary's entries, an owning pointer's object). Every reader and writer of
// outside data (save files, settings assets, scene and template files, remote keys, CSV rows)
// walks these descriptions instead of knowing the types. References to scene objects and to
// settings assets are kinds of their own, which only readers that can resolve them fill. Descriptions are built once
// per type by TypeOf<T>() (TypeOf.h), are never destroyed and are safe to read from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

/// What a value is. The scalar kinds stand for fixed C++ types: Bool bool, Int32 std::int32_t,
/// Int64 std::int64_t, Float float, Double double, String std::string, DateTime platform::DateTime,
/// Vec2 glm::vec2, Vec3 glm::vec3, Quat glm::quat.
enum class ValueKind : std::uint8_t {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  DateTime,
  Vec2,
  Vec3,
  Quat,
  Enum,        ///< EnumDesc: an enum, written by name (as its integer for a value without one)
  Object,      ///< ClassDesc: a described class held by value
  Pointer,     ///< PointerDesc: std::unique_ptr to a described class, possibly of a derived type
  List,        ///< SequenceDesc: std::vector, grows
  Array,       ///< SequenceDesc: std::array, fixed length
  Dictionary,  ///< DictionaryDesc: keyed entries in insertion order
  ObjectRef,   ///< ObjectRefDesc: Ref<T> or T* to a scene object (a GameObject or a component)
  AssetRef,    ///< AssetRefDesc: AssetRef<T>, a settings asset by its asset path
};

std::string_view KindName(ValueKind kind);

class AssetRefBase;
class ClassDesc;
class EnumDesc;
class Object;
class PointerDesc;
class SequenceDesc;
class DictionaryDesc;
class ObjectRefDesc;
class AssetRefDesc;

class TypeDesc {
 public:
  TypeDesc(const TypeDesc&) = delete;
  TypeDesc& operator=(const TypeDesc&) = delete;
  virtual ~TypeDesc() = default;

  ValueKind Kind() const { return kind_; }
  const std::type_info& TypeInfo() const { return *info_; }
  bool IsScalar() const { return kind_ <= ValueKind::Quat; }

  /// The type tag written as "$type" (spelled by TypeTags): "int32", "List<string>",
  /// "UserProfile.UserProgressData". Empty for a described class that was given no name.
  virtual const std::string& Tag() const = 0;
  /// A new default value on the heap, or nullptr when the type has no default constructor
  /// (or is abstract). Free it with Destroy.
  virtual void* Create() const = 0;
  virtual void Destroy(void* value) const = 0;

  /// The kind-specific view, or nullptr when the kind differs.
  const ClassDesc* AsClass() const;
  const EnumDesc* AsEnum() const;
  const PointerDesc* AsPointer() const;
  const SequenceDesc* AsSequence() const;
  const DictionaryDesc* AsDictionary() const;
  const ObjectRefDesc* AsObjectRef() const;
  const AssetRefDesc* AsAssetRef() const;

 protected:
  TypeDesc(ValueKind kind, const std::type_info& info) : kind_(kind), info_(&info) {}

 private:
  ValueKind kind_;
  const std::type_info* info_;
};

/// Resolves a type's description on first use; members and containers hold these rather than the
/// descriptions themselves, so that a type may contain a list of itself.
using TypeFn = const TypeDesc& (*)();

/// Owns one heap value of a described type.
class ValueBox {
 public:
  /// Throws std::logic_error when the type cannot be default-constructed.
  explicit ValueBox(const TypeDesc& type);
  ValueBox(ValueBox&& other) noexcept : type_(other.type_), value_(std::exchange(other.value_, nullptr)) {}
  ValueBox& operator=(ValueBox&&) = delete;
  ValueBox(const ValueBox&) = delete;
  ~ValueBox() {
    if (value_) type_->Destroy(value_);
  }
  const TypeDesc& Type() const { return *type_; }
  void* Get() const { return value_; }
  /// Gives up ownership.
  void* Release() { return std::exchange(value_, nullptr); }

 private:
  const TypeDesc* type_;
  void* value_;
};

/// A described value somewhere in memory.
struct ValueRef {
  const TypeDesc* type = nullptr;
  void* value = nullptr;
};
struct ConstValueRef {
  const TypeDesc* type = nullptr;
  const void* value = nullptr;
  ConstValueRef() = default;
  ConstValueRef(const TypeDesc* t, const void* v) : type(t), value(v) {}
  /// A mutable reference reads as well.
  ConstValueRef(ValueRef r) : type(r.type), value(r.value) {}
};

enum class MemberFlags : std::uint32_t {
  None = 0,
  /// Not written to or read from save-file JSON (the member still shows in Members()).
  Ignored = 1u << 0,
};
constexpr MemberFlags operator|(MemberFlags a, MemberFlags b) {
  return static_cast<MemberFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(MemberFlags set, MemberFlags flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

/// One described member of a class: a field (reached by address) or a property (a getter and,
/// unless read-only, a setter; reached by copies).
class MemberInfo {
 public:
  class Access {
   public:
    virtual ~Access() = default;
    /// The field's address inside obj; nullptr for a property.
    virtual void* Address(void* obj) const = 0;
    /// Copies the value into out, a value of the member's type. Throws std::logic_error for a
    /// field whose type cannot be copied.
    virtual void Get(const void* obj, void* out) const = 0;
    /// Moves in, a value of the member's type, into the member.
    virtual void Set(void* obj, void* in) const = 0;
    virtual bool Writable() const = 0;
  };

  MemberInfo(std::string name, TypeFn type, std::shared_ptr<const Access> access, bool property)
      : name_(name), jsonName_(std::move(name)), type_(type), access_(std::move(access)), property_(property) {}

  /// The member's own name (as code and tables refer to it).
  const std::string& Name() const { return name_; }
  /// The member's name in save-file JSON; its own name unless Describe gave another.
  const std::string& JsonName() const { return jsonName_; }
  const TypeDesc& Type() const { return type_(); }
  MemberFlags Flags() const { return flags_; }
  bool Has(MemberFlags flag) const { return HasFlag(flags_, flag); }
  bool IsProperty() const { return property_; }
  /// False for a read-only property.
  bool IsWritable() const { return access_->Writable(); }
  /// A free-form attribute given in Describe (for example a remote-configuration key); nullptr when absent.
  const std::string* Attribute(std::string_view key) const;
  const std::vector<std::pair<std::string, std::string>>& Attributes() const { return attributes_; }

  /// The field's address inside obj (an object of the class that lists this member); nullptr for a property.
  void* Address(void* obj) const { return access_->Address(obj); }
  const void* Address(const void* obj) const { return access_->Address(const_cast<void*>(obj)); }
  ValueRef Ref(void* obj) const { return {&Type(), Address(obj)}; }
  /// Copies the member's value into out (a value of Type()).
  void Get(const void* obj, void* out) const { access_->Get(obj, out); }
  /// Moves in (a value of Type()) into the member. Throws std::logic_error for a read-only property.
  void Set(void* obj, void* in) const { access_->Set(obj, in); }

  // Used by ClassBuilder.
  void SetJsonName(std::string name) { jsonName_ = std::move(name); }
  void AddFlags(MemberFlags flags) { flags_ = flags_ | flags; }
  void AddAttribute(std::string key, std::string value) { attributes_.emplace_back(std::move(key), std::move(value)); }
  /// The same member reached through an object of a derived class.
  MemberInfo Rebased(void* (*upcast)(void*)) const;

 private:
  std::string name_;
  std::string jsonName_;
  TypeFn type_;
  std::shared_ptr<const Access> access_;
  MemberFlags flags_ = MemberFlags::None;
  bool property_;
  std::vector<std::pair<std::string, std::string>> attributes_;
};

/// A described class.
class ClassDesc final : public TypeDesc {
 public:
  struct Ops {
    void* (*create)();  ///< nullptr when not default-constructible
    void (*destroy)(void*);
    const std::type_info& (*dynamicType)(const void*);
    const void* (*mostDerived)(const void*);
    bool polymorphic;
  };
  ClassDesc(const std::type_info& info, Ops ops) : TypeDesc(ValueKind::Object, info), ops_(ops) {}

  const std::string& Tag() const override { return tag_; }
  void* Create() const override { return ops_.create ? ops_.create() : nullptr; }
  void Destroy(void* value) const override { ops_.destroy(value); }
  bool CanCreate() const { return ops_.create != nullptr; }

  /// "UserProfile.UserProgressData"; for a generic class its arguments too
  /// ("QuillonCommon.Common.Types.SerializableDictionary.Storage<string>").
  const std::string& QualifiedName() const { return qualifiedName_; }
  /// "Game": the code module that declares the class (not part of its tag).
  const std::string& Module() const { return module_; }
  /// "UserProgressData": the qualified name after its last dot (outside generic arguments).
  std::string_view SimpleName() const;
  /// Name for messages: the qualified name, or the compiler's name of an unnamed class.
  std::string DisplayName() const;

  /// In describe order, a base's members where Describe named the base.
  const std::vector<MemberInfo>& Members() const { return members_; }
  const MemberInfo* FindMember(std::string_view name) const;
  const MemberInfo* FindJsonMember(std::string_view jsonName) const;

  /// True when files hold the class as the array of its members' values in describe order
  /// ([r, g, b, a] for a colour) rather than as an object with "$type".
  bool WrittenAsArray() const { return asArray_; }

  bool IsPolymorphic() const { return ops_.polymorphic; }
  /// The described class of obj's dynamic type (this class unless polymorphic); nullptr when
  /// that type was never described.
  const ClassDesc* DynamicClass(const void* obj) const;
  /// The address of the whole (most-derived) object of which obj is a part.
  const void* MostDerived(const void* obj) const { return ops_.mostDerived(obj); }
  /// obj (an object of this class) seen as its base class `base`; nullptr when `base` is neither
  /// this class nor one of the bases Describe named.
  void* Upcast(void* obj, const ClassDesc& base) const;
  bool DerivesFrom(const ClassDesc& base) const;

  /// The described class of a C++ type, if its description has been built.
  static const ClassDesc* FindByType(std::type_index type);

  // Used by ClassBuilder.
  void SetName(std::string qualifiedName, std::string module);
  void SetWrittenAsArray() { asArray_ = true; }
  MemberInfo& AddMember(MemberInfo member);
  MemberInfo& MutableMember(std::size_t index) { return members_[index]; }
  void AddBase(const ClassDesc& base, void* (*upcast)(void*));
  void Publish() const;

 private:
  struct BaseLink {
    const ClassDesc* base;
    void* (*upcast)(void*);
  };
  Ops ops_;
  std::string qualifiedName_;
  std::string module_;
  std::string tag_;
  std::vector<MemberInfo> members_;
  std::vector<BaseLink> bases_;
  bool asArray_ = false;
};

/// A described enum.
class EnumDesc final : public TypeDesc {
 public:
  struct Entry {
    std::string name;
    std::int64_t value;
  };
  struct Ops {
    std::int64_t (*get)(const void*);
    void (*set)(void*, std::int64_t);
    void* (*create)();
    void (*destroy)(void*);
    std::int64_t min;
    std::int64_t max;
  };
  EnumDesc(const std::type_info& info, Ops ops) : TypeDesc(ValueKind::Enum, info), ops_(ops) {}

  const std::string& Tag() const override { return tag_; }
  void* Create() const override { return ops_.create(); }
  void Destroy(void* value) const override { ops_.destroy(value); }

  const std::string& QualifiedName() const { return qualifiedName_; }
  const std::string& Module() const { return module_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  /// The first name given for the value; nullptr when it has none.
  const std::string* NameOf(std::int64_t value) const;
  std::optional<std::int64_t> ValueOf(std::string_view name) const;
  std::int64_t Get(const void* value) const { return ops_.get(value); }
  /// The caller keeps v within [Min(), Max()].
  void Set(void* value, std::int64_t v) const { ops_.set(value, v); }
  /// Range of the underlying integer type.
  std::int64_t Min() const { return ops_.min; }
  std::int64_t Max() const { return ops_.max; }

  // Used by EnumBuilder.
  void SetName(std::string qualifiedName, std::string module);
  void AddEntry(std::string name, std::int64_t value) { entries_.push_back({std::move(name), value}); }

 private:
  Ops ops_;
  std::string qualifiedName_;
  std::string module_;
  std::string tag_;
  std::vector<Entry> entries_;
};

/// std::unique_ptr<B> for a described class B. The pointed-to object may be of any described
/// class derived from B (named as a base in its Describe).
class PointerDesc : public TypeDesc {
 public:
  explicit PointerDesc(const std::type_info& info) : TypeDesc(ValueKind::Pointer, info) {}
  virtual const ClassDesc& Pointee() const = 0;
  /// The pointed-to object as a B, or nullptr.
  virtual void* Get(const void* pointer) const = 0;
  /// Takes ownership of obj, a whole object of class cls (which must derive from Pointee()),
  /// or empties the pointer when obj is nullptr.
  virtual void Reset(void* pointer, void* obj, const ClassDesc& cls) const = 0;
};

/// std::vector<E> (List) or std::array<E, N> (Array).
class SequenceDesc : public TypeDesc {
 public:
  SequenceDesc(ValueKind kind, const std::type_info& info) : TypeDesc(kind, info) {}
  virtual const TypeDesc& Element() const = 0;
  virtual std::size_t Count(const void* sequence) const = 0;
  virtual void* At(void* sequence, std::size_t index) const = 0;
  const void* At(const void* sequence, std::size_t index) const { return At(const_cast<void*>(sequence), index); }
  /// Lists only: appends element (moved from).
  virtual void Append(void* sequence, void* element) const = 0;
  /// Moves element into the existing slot index.
  virtual void Replace(void* sequence, std::size_t index, void* element) const = 0;
  /// Lists only.
  virtual void Clear(void* sequence) const = 0;
  /// The fixed length of an array.
  virtual std::optional<std::size_t> FixedCount() const = 0;
};

/// A dictionary type (OrderedDictionary, or any type with the same members; see TypeOf.h).
class DictionaryDesc : public TypeDesc {
 public:
  explicit DictionaryDesc(const std::type_info& info) : TypeDesc(ValueKind::Dictionary, info) {}
  virtual const TypeDesc& Key() const = 0;
  virtual const TypeDesc& Value() const = 0;
  virtual std::size_t Count(const void* dictionary) const = 0;
  /// Calls visit(key, value) for each entry in the dictionary's order.
  virtual void ForEach(const void* dictionary, const std::function<void(const void*, const void*)>& visit) const = 0;
  /// Adds the entry or replaces the value under an existing key; key and value are moved from.
  virtual void Set(void* dictionary, void* key, void* value) const = 0;
  virtual void Clear(void* dictionary) const = 0;
};

/// Ref<T> or T* for platform::Object or a class derived from it (GameObject, a component class).
/// Scene and template files write it as {"$ref": "<object id>"}; save files cannot hold one.
class ObjectRefDesc : public TypeDesc {
 public:
  explicit ObjectRefDesc(const std::type_info& info) : TypeDesc(ValueKind::ObjectRef, info) {}
  /// The class referred to (T).
  virtual const std::type_info& Target() const = 0;
  /// True when obj is a T (or of a class derived from it).
  virtual bool Accepts(const Object& obj) const = 0;
  /// The object referred to; null when none (or, for Ref<T>, when it is gone).
  virtual Object* Get(const void* reference) const = 0;
  /// Points the reference at obj, which Accepts() (or is null).
  virtual void Set(void* reference, Object* obj) const = 0;
};

/// AssetRef<T> (AssetRef.h): a settings asset of a described class T, written as its asset path.
class AssetRefDesc : public TypeDesc {
 public:
  explicit AssetRefDesc(const std::type_info& info) : TypeDesc(ValueKind::AssetRef, info) {}
  /// The asset's class (T).
  virtual const ClassDesc& Target() const = 0;
  virtual AssetRefBase& Reference(void* value) const = 0;
  virtual const AssetRefBase& Reference(const void* value) const = 0;
};

}  // namespace platform
