// SPDX-License-Identifier: MIT
// TypeOf<T>(): the description of a C++ type, built on first use.
//
// A class describes itself once, in a public static member or in a free function found by
// argument-dependent lookup (a hidden friend works too):
//
//   struct Reward {
//     std::string id;
//     double amount = 0;
//     static void Describe(platform::ClassBuilder<Reward>& c) {
//       c.Name("Game.Rewards.Reward", "Game");        // namespace-qualified name (the type tag), code module
//       c.Field("id", &Reward::id);
//       c.Field("amount", &Reward::amount).JsonName("Amount");
//     }
//   };
//
// An enum describes its names the same way: void Describe(platform::EnumBuilder<ESkinType>& e).
// Supported member types: bool, std::int32_t, std::int64_t, float, double, std::string,
// DateTime, glm::vec2, glm::vec3, glm::quat, described enums, described classes (by value, or by
// std::unique_ptr for objects of derived classes), std::vector, std::array and dictionaries
// (OrderedDictionary or a type with its members: key_type, mapped_type, Set, Clear, Count,
// begin/end over pairs; such a type may give its own tag with a static TypeTag()), and
// references: Ref<T> or T* to a scene object class T, AssetRef<T> to a described class T.
// Type tags are spelled by TypeTags (TypeTags.h).
#pragma once

#include "platform/detail/AlwaysFalse.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/AssetRef.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/OrderedDictionary.h"
#include "platform/TypeDesc.h"
#include "platform/TypeTags.h"

namespace platform {

template <class T>
class ClassBuilder;
template <class E>
class EnumBuilder;
template <class T>
const TypeDesc& TypeOf();
template <class T>
const ClassDesc& ClassOf();
template <class E>
const EnumDesc& EnumOf();

template <class T>
concept MemberDescribed = requires(ClassBuilder<T>& b) {
  T::Describe(b);
};
template <class T>
concept FreeDescribed = requires(ClassBuilder<T>& b) {
  Describe(b);
};
/// A class with a Describe of its own.
template <class T>
concept Described = std::is_class_v<T> &&(MemberDescribed<T> || FreeDescribed<T>);
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumBuilder<E>& b) {
  Describe(b);
};

template <class D>
concept DictionaryLike = requires(D& d, const D& cd, typename D::key_type k, typename D::mapped_type v) {
  d.Set(std::move(k), std::move(v));
  d.Clear();
  { cd.Count() } -> std::convertible_to<std::size_t>;
  cd.begin()->first;
  cd.begin()->second;
  cd.end();
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassDesc& desc) : desc_(desc) {}

  /// Further facts about the member just added.
  class MemberBuilder {
   public:
    MemberBuilder(ClassDesc& desc, std::size_t index) : desc_(desc), index_(index) {}
    /// The member's name in save-file JSON, when it differs from its own.
    MemberBuilder& JsonName(std::string name) {
      Member().SetJsonName(std::move(name));
      return *this;
    }
    /// Listed for other readers, but not written to or read from save-file JSON.
    MemberBuilder& Ignored() {
      Member().AddFlags(MemberFlags::Ignored);
      return *this;
    }
    MemberBuilder& Flags(MemberFlags flags) {
      Member().AddFlags(flags);
      return *this;
    }
    /// A free-form fact for a particular reader (a remote-configuration key, a CSV column, ...).
    MemberBuilder& Attribute(std::string key, std::string value) {
      Member().AddAttribute(std::move(key), std::move(value));
      return *this;
    }

   private:
    MemberInfo& Member() { return desc_.MutableMember(index_); }
    ClassDesc& desc_;
    std::size_t index_;
  };

  /// The type's namespace-qualified name, which is its type tag ("UserProfile.UserProgressData";
  /// a nested type's with a dot, TypeTags::Nested; a generic one's with its arguments,
  /// TypeTags::Generic), and the code module that declares it ("Game"). Throws std::logic_error
  /// for a name that is not a well-formed tag.
  ClassBuilder& Name(std::string qualifiedName, std::string module) {
    desc_.SetName(std::move(qualifiedName), std::move(module));
    return *this;
  }

  /// Files hold the class as the array of its members' values in describe order ([r, g, b, a])
  /// instead of an object; for small value types made of numbers.
  ClassBuilder& WrittenAsArray() {
    desc_.SetWrittenAsArray();
    return *this;
  }

  /// Lists the members of base class B here, and lets an owning pointer to B hold a T.
  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
    const ClassDesc& base = ClassOf<B>();
    void* (*upcast)(void*) = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    desc_.AddBase(base, upcast);
    for (const MemberInfo& m : base.Members()) desc_.AddMember(m.Rebased(upcast));
    return *this;
  }

  /// A data member (public, or private when Describe is a member or friend of T).
  template <class C, class M>
  requires std::is_base_of_v<C, T> MemberBuilder Field(std::string name, M C::*field) {
    M T::*own = field;
    return Add(MemberInfo(std::move(name), &TypeOf<M>, std::make_shared<FieldAccess<M>>(own), false));
  }

  /// A read-write property: getter(const T&) returns the value, setter(T&, value) stores it.
  /// Member functions work as both (&T::Level, &T::SetLevel).
  template <class G, class S>
  requires std::invocable<G, const T&> && std::invocable<S, T&, std::remove_cvref_t<std::invoke_result_t<G, const T&>>>
      MemberBuilder Property(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    return Add(MemberInfo(std::move(name), &TypeOf<V>,
                          std::make_shared<PropertyAccess<V, G, S>>(std::move(getter), std::move(setter)), true));
  }

  /// A read-only property: written, never read.
  template <class G>
  requires std::invocable<G, const T&> MemberBuilder Property(std::string name, G getter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    return Add(MemberInfo(std::move(name), &TypeOf<V>,
                          std::make_shared<PropertyAccess<V, G, std::nullptr_t>>(std::move(getter), nullptr), true));
  }

 private:
  template <class M>
  class FieldAccess final : public MemberInfo::Access {
   public:
    explicit FieldAccess(M T::*field) : field_(field) {}
    void* Address(void* obj) const override { return &(static_cast<T*>(obj)->*field_); }
    void Get(const void* obj, void* out) const override {
      if constexpr (std::is_copy_assignable_v<M>)
        *static_cast<M*>(out) = static_cast<const T*>(obj)->*field_;
      else
        throw std::logic_error("a member of this type cannot be copied");
    }
    void Set(void* obj, void* in) const override {
      if constexpr (std::is_move_assignable_v<M>)
        static_cast<T*>(obj)->*field_ = std::move(*static_cast<M*>(in));
      else
        throw std::logic_error("a member of this type cannot be assigned");
    }
    bool Writable() const override { return true; }

   private:
    M T::*field_;
  };

  template <class V, class G, class S>
  class PropertyAccess final : public MemberInfo::Access {
   public:
    PropertyAccess(G getter, S setter) : getter_(std::move(getter)), setter_(std::move(setter)) {}
    void* Address(void*) const override { return nullptr; }
    void Get(const void* obj, void* out) const override {
      *static_cast<V*>(out) = std::invoke(getter_, *static_cast<const T*>(obj));
    }
    void Set(void* obj, void* in) const override {
      if constexpr (std::is_same_v<S, std::nullptr_t>)
        throw std::logic_error("the property is read-only");
      else
        std::invoke(setter_, *static_cast<T*>(obj), std::move(*static_cast<V*>(in)));
    }
    bool Writable() const override { return !std::is_same_v<S, std::nullptr_t>; }

   private:
    G getter_;
    S setter_;
  };

  MemberBuilder Add(MemberInfo member) {
    desc_.AddMember(std::move(member));
    return MemberBuilder(desc_, desc_.Members().size() - 1);
  }

  ClassDesc& desc_;
};

template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(EnumDesc& desc) : desc_(desc) {}
  EnumBuilder& Name(std::string qualifiedName, std::string module) {
    desc_.SetName(std::move(qualifiedName), std::move(module));
    return *this;
  }
  /// One named value; files hold the value by its (first) name.
  EnumBuilder& Value(std::string name, E value) {
    desc_.AddEntry(std::move(name), static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
    return *this;
  }

 private:
  EnumDesc& desc_;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class B>
struct IsUniquePtr<std::unique_ptr<B>> : std::true_type {};

/// Ref<T>, and T* for a class T derived from platform::Object.
template <class T>
struct ObjectHandleTraits : std::false_type {};
template <class T>
struct ObjectHandleTraits<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
requires(std::is_base_of_v<Object, T> && !std::is_const_v<T>) struct ObjectHandleTraits<T*> : std::true_type {
  using Target = T;
};
template <class T>
struct IsAssetRefValue : std::false_type {};
template <class T>
struct IsAssetRefValue<AssetRef<T>> : std::true_type {};

template <class T>
void* CreateDefault() {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    return new T();
  else
    return nullptr;
}
template <class T>
void DestroyValue(void* p) {
  delete static_cast<T*>(p);
}

template <class T>
class ScalarDesc final : public TypeDesc {
 public:
  explicit ScalarDesc(ValueKind kind) : TypeDesc(kind, typeid(T)), tag_(TypeTags::Builtin(kind)) {}
  const std::string& Tag() const override { return tag_; }
  void* Create() const override { return new T(); }
  void Destroy(void* value) const override { delete static_cast<T*>(value); }

 private:
  std::string tag_;
};

template <class T>
const TypeDesc& Scalar(ValueKind kind) {
  static const ScalarDesc<T>* desc = new ScalarDesc<T>(kind);
  return *desc;
}

template <class T>
const ClassDesc* BuildClass() {
  ClassDesc::Ops ops{};
  ops.create = std::is_default_constructible_v<T> && !std::is_abstract_v<T> ? &CreateDefault<T> : nullptr;
  ops.destroy = &DestroyValue<T>;
  ops.polymorphic = std::is_polymorphic_v<T>;
  ops.dynamicType = [](const void* p) -> const std::type_info& {
    if constexpr (std::is_polymorphic_v<T>)
      return typeid(*static_cast<const T*>(p));
    else
      return (static_cast<void>(p), typeid(T));
  };
  ops.mostDerived = [](const void* p) -> const void* {
    if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<const void*>(static_cast<const T*>(p));
    else
      return p;
  };
  auto* desc = new ClassDesc(typeid(T), ops);
  ClassBuilder<T> builder(*desc);
  if constexpr (MemberDescribed<T>)
    T::Describe(builder);
  else
    Describe(builder);
  desc->Publish();
  return desc;
}

template <class E>
const EnumDesc* BuildEnum() {
  using U = std::underlying_type_t<E>;
  EnumDesc::Ops ops{};
  ops.get = [](const void* p) { return static_cast<std::int64_t>(static_cast<U>(*static_cast<const E*>(p))); };
  ops.set = [](void* p, std::int64_t v) { *static_cast<E*>(p) = static_cast<E>(static_cast<U>(v)); };
  ops.create = &CreateDefault<E>;
  ops.destroy = &DestroyValue<E>;
  ops.min = static_cast<std::int64_t>(std::numeric_limits<U>::min());
  if constexpr (std::is_unsigned_v<U> && sizeof(U) == sizeof(std::int64_t))
    ops.max = std::numeric_limits<std::int64_t>::max();
  else
    ops.max = static_cast<std::int64_t>(std::numeric_limits<U>::max());
  auto* desc = new EnumDesc(typeid(E), ops);
  EnumBuilder<E> builder(*desc);
  Describe(builder);
  return desc;
}

/// A tag computed on first request (it needs the tags of the type's arguments).
class LazyTag {
 public:
  template <class F>
  const std::string& Get(F compute) const {
    std::call_once(once_, [&] { tag_ = compute(); });
    return tag_;
  }

 private:
  mutable std::once_flag once_;
  mutable std::string tag_;
};

template <class V>
class ListDescImpl final : public SequenceDesc {
  using E = typename V::value_type;
  static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements; use another element type");

 public:
  ListDescImpl() : SequenceDesc(ValueKind::List, typeid(V)) {}
  const std::string& Tag() const override {
    return tag_.Get([] { return TypeTags::List(TypeOf<E>().Tag()); });
  }
  void* Create() const override { return new V(); }
  void Destroy(void* value) const override { delete static_cast<V*>(value); }
  const TypeDesc& Element() const override { return TypeOf<E>(); }
  std::size_t Count(const void* s) const override { return static_cast<const V*>(s)->size(); }
  void* At(void* s, std::size_t i) const override { return &(*static_cast<V*>(s))[i]; }
  void Append(void* s, void* element) const override {
    static_cast<V*>(s)->push_back(std::move(*static_cast<E*>(element)));
  }
  void Replace(void* s, std::size_t i, void* element) const override {
    (*static_cast<V*>(s))[i] = std::move(*static_cast<E*>(element));
  }
  void Clear(void* s) const override { static_cast<V*>(s)->clear(); }
  std::optional<std::size_t> FixedCount() const override { return std::nullopt; }

 private:
  LazyTag tag_;
};

template <class A>
class ArrayDescImpl final : public SequenceDesc {
  using E = typename A::value_type;

 public:
  ArrayDescImpl() : SequenceDesc(ValueKind::Array, typeid(A)) {}
  const std::string& Tag() const override {
    return tag_.Get([] { return TypeTags::Array(TypeOf<E>().Tag()); });
  }
  void* Create() const override { return new A(); }
  void Destroy(void* value) const override { delete static_cast<A*>(value); }
  const TypeDesc& Element() const override { return TypeOf<E>(); }
  std::size_t Count(const void*) const override { return std::tuple_size_v<A>; }
  void* At(void* s, std::size_t i) const override { return &(*static_cast<A*>(s))[i]; }
  void Append(void*, void*) const override { throw std::logic_error("an array has a fixed length"); }
  void Replace(void* s, std::size_t i, void* element) const override {
    (*static_cast<A*>(s))[i] = std::move(*static_cast<E*>(element));
  }
  void Clear(void*) const override { throw std::logic_error("an array has a fixed length"); }
  std::optional<std::size_t> FixedCount() const override { return std::tuple_size_v<A>; }

 private:
  LazyTag tag_;
};

template <class B>
class PointerDescImpl final : public PointerDesc {
  using P = std::unique_ptr<B>;

 public:
  PointerDescImpl() : PointerDesc(typeid(P)) {}
  const std::string& Tag() const override { return Pointee().Tag(); }
  void* Create() const override { return new P(); }
  void Destroy(void* value) const override { delete static_cast<P*>(value); }
  const ClassDesc& Pointee() const override { return ClassOf<B>(); }
  void* Get(const void* pointer) const override { return static_cast<const P*>(pointer)->get(); }
  void Reset(void* pointer, void* obj, const ClassDesc& cls) const override {
    auto* p = static_cast<P*>(pointer);
    if (obj == nullptr) return p->reset();
    void* base = cls.Upcast(obj, Pointee());
    if (base == nullptr) throw std::logic_error(cls.DisplayName() + " is not a " + Pointee().DisplayName());
    if constexpr (!std::is_polymorphic_v<B>) {
      // Without a virtual destructor only B itself can be owned through unique_ptr<B>.
      if (&cls != &Pointee()) throw std::logic_error(Pointee().DisplayName() + " has no virtual destructor");
    }
    p->reset(static_cast<B*>(base));
  }
};

template <class D>
class DictionaryDescImpl final : public DictionaryDesc {
  using K = typename D::key_type;
  using V = typename D::mapped_type;
  static_assert(std::is_same_v<K, std::string> || std::is_same_v<K, std::int32_t> || std::is_same_v<K, std::int64_t> ||
                    std::is_enum_v<K>,
                "dictionary keys are text, 32- or 64-bit integers or enums");

 public:
  DictionaryDescImpl() : DictionaryDesc(typeid(D)) {}
  const std::string& Tag() const override {
    return tag_.Get([] {
      if constexpr (requires {
                      { D::TypeTag() } -> std::convertible_to<std::string>;
                    })
        return std::string(D::TypeTag());
      else
        return TypeTags::Dictionary(TypeOf<K>().Tag(), TypeOf<V>().Tag());
    });
  }
  void* Create() const override { return new D(); }
  void Destroy(void* value) const override { delete static_cast<D*>(value); }
  const TypeDesc& Key() const override { return TypeOf<K>(); }
  const TypeDesc& Value() const override { return TypeOf<V>(); }
  std::size_t Count(const void* d) const override {
    return static_cast<std::size_t>(static_cast<const D*>(d)->Count());
  }
  void ForEach(const void* d, const std::function<void(const void*, const void*)>& visit) const override {
    for (const auto& entry : *static_cast<const D*>(d)) visit(&entry.first, &entry.second);
  }
  void Set(void* d, void* key, void* value) const override {
    static_cast<D*>(d)->Set(std::move(*static_cast<K*>(key)), std::move(*static_cast<V*>(value)));
  }
  void Clear(void* d) const override { static_cast<D*>(d)->Clear(); }

 private:
  LazyTag tag_;
};

template <class R>
class ObjectRefDescImpl final : public ObjectRefDesc {
  using T = typename ObjectHandleTraits<R>::Target;

 public:
  ObjectRefDescImpl() : ObjectRefDesc(typeid(R)) {}
  const std::string& Tag() const override { return tag_; }
  void* Create() const override { return new R(); }
  void Destroy(void* value) const override { delete static_cast<R*>(value); }
  const std::type_info& Target() const override { return typeid(T); }
  bool Accepts(const Object& obj) const override { return dynamic_cast<const T*>(&obj) != nullptr; }
  Object* Get(const void* reference) const override {
    if constexpr (std::is_pointer_v<R>)
      return *static_cast<const R*>(reference);
    else
      return static_cast<const R*>(reference)->Get();
  }
  void Set(void* reference, Object* obj) const override {
    T* target = obj ? dynamic_cast<T*>(obj) : nullptr;
    if (obj && !target) throw std::logic_error("the object does not fit this reference");
    *static_cast<R*>(reference) = R(target);
  }

 private:
  std::string tag_ = std::string(TypeTags::ObjectRef());
};

template <class A>
class AssetRefDescImpl final : public AssetRefDesc {
 public:
  AssetRefDescImpl() : AssetRefDesc(typeid(A)) {}
  const std::string& Tag() const override {
    return tag_.Get([] { return TypeTags::AssetRef(ClassOf<typename A::AssetType>().Tag()); });
  }
  void* Create() const override { return new A(); }
  void Destroy(void* value) const override { delete static_cast<A*>(value); }
  const ClassDesc& Target() const override { return ClassOf<typename A::AssetType>(); }
  AssetRefBase& Reference(void* value) const override { return *static_cast<A*>(value); }
  const AssetRefBase& Reference(const void* value) const override { return *static_cast<const A*>(value); }

 private:
  LazyTag tag_;
};

}  // namespace detail

template <class T>
const ClassDesc& ClassOf() {
  static_assert(Described<T>, "the class has no Describe(platform::ClassBuilder<T>&)");
  static const ClassDesc* desc = detail::BuildClass<T>();
  return *desc;
}

template <class E>
const EnumDesc& EnumOf() {
  static_assert(DescribedEnum<E>, "the enum has no Describe(platform::EnumBuilder<E>&)");
  static const EnumDesc* desc = detail::BuildEnum<E>();
  return *desc;
}

template <class T>
const TypeDesc& TypeOf() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return detail::Scalar<U>(ValueKind::Bool);
  } else if constexpr (std::is_same_v<U, std::int32_t>) {
    return detail::Scalar<U>(ValueKind::Int32);
  } else if constexpr (std::is_same_v<U, std::int64_t>) {
    return detail::Scalar<U>(ValueKind::Int64);
  } else if constexpr (std::is_same_v<U, float>) {
    return detail::Scalar<U>(ValueKind::Float);
  } else if constexpr (std::is_same_v<U, double>) {
    return detail::Scalar<U>(ValueKind::Double);
  } else if constexpr (std::is_same_v<U, std::string>) {
    return detail::Scalar<U>(ValueKind::String);
  } else if constexpr (std::is_same_v<U, DateTime>) {
    return detail::Scalar<U>(ValueKind::DateTime);
  } else if constexpr (std::is_same_v<U, glm::vec2>) {
    return detail::Scalar<U>(ValueKind::Vec2);
  } else if constexpr (std::is_same_v<U, glm::vec3>) {
    return detail::Scalar<U>(ValueKind::Vec3);
  } else if constexpr (std::is_same_v<U, glm::quat>) {
    return detail::Scalar<U>(ValueKind::Quat);
  } else if constexpr (std::is_enum_v<U>) {
    return EnumOf<U>();
  } else if constexpr (detail::IsVector<U>::value) {
    static const auto* desc = new detail::ListDescImpl<U>();
    return *desc;
  } else if constexpr (detail::IsStdArray<U>::value) {
    static const auto* desc = new detail::ArrayDescImpl<U>();
    return *desc;
  } else if constexpr (detail::IsUniquePtr<U>::value) {
    static const auto* desc = new detail::PointerDescImpl<typename U::element_type>();
    return *desc;
  } else if constexpr (detail::ObjectHandleTraits<U>::value) {
    static const auto* desc = new detail::ObjectRefDescImpl<U>();
    return *desc;
  } else if constexpr (detail::IsAssetRefValue<U>::value) {
    static_assert(Described<typename U::AssetType>, "AssetRef<T> needs a described class T");
    static const auto* desc = new detail::AssetRefDescImpl<U>();
    return *desc;
  } else if constexpr (DictionaryLike<U>) {
    static const auto* desc = new detail::DictionaryDescImpl<U>();
    return *desc;
  } else if constexpr (Described<U>) {
    return ClassOf<U>();
  } else {
    static_assert(detail::kAlwaysFalse<U>,
                  "no description for this type: describe the class or enum, or use a supported member type "
                  "(integers are std::int32_t or std::int64_t)");
  }
}

/// A reference to v with its static type's description.
template <class T>
ValueRef MakeRef(T& v) {
  return {&TypeOf<T>(), &v};
}
template <class T>
ConstValueRef MakeRef(const T& v) {
  return {&TypeOf<T>(), &v};
}

/// A reference to the whole object obj belongs to, described by its dynamic type. Throws
/// std::logic_error when that type was never described (its ClassOf not yet built).
template <class T>
requires std::is_polymorphic_v<T> ConstValueRef DynamicRef(const T& obj) {
  const ClassDesc* cls = ClassDesc::FindByType(typeid(obj));
  if (cls == nullptr) throw std::logic_error(std::string("type ") + typeid(obj).name() + " is not described");
  return {cls, dynamic_cast<const void*>(&obj)};
}
template <class T>
requires std::is_polymorphic_v<T> ValueRef DynamicRef(T& obj) {
  const ConstValueRef r = DynamicRef(static_cast<const T&>(obj));
  return {r.type, const_cast<void*>(r.value)};
}

}  // namespace platform
