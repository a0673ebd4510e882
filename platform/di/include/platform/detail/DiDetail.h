// SPDX-License-Identifier: MIT
// The container's inner pieces: type names for messages, the record of one binding, and the
// templates that resolve constructor and method parameters. Not for direct use.
#pragma once

#include "platform/detail/AlwaysFalse.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Ctor.h"
#include "platform/Object.h"

namespace platform {

class DiContainer;

namespace detail {

/// The readable name of a type ("Installers::SignalInstaller").
std::string Demangle(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = Demangle(typeid(T));
  return name;
}

template <class T>
struct VectorOfPointers : std::false_type {};
template <class T>
struct VectorOfPointers<std::vector<T*>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Element = T;
};

template <class M>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> {
  using Args = std::tuple<A...>;
};

template <class T>
concept HasInjectCtor = requires {
  typename T::InjectCtor;
};
template <class T>
concept HasInjectMethods = requires {
  T::InjectMethods;
};
template <class T>
concept HasConstruct = requires {
  &T::Construct;
};

template <class T>
constexpr bool CanConstruct() {
  if constexpr (std::is_abstract_v<T>)
    return false;
  else if constexpr (HasInjectCtor<T>)
    return true;  // a mismatching InjectCtor is reported where the object is made
  else
    return std::is_default_constructible_v<T>;
}

/// One parameter of a constructor or injection method, resolved from container `c`.
template <class P, class C>
P ResolveParam(C& c) {
  using U = std::remove_cvref_t<P>;
  if constexpr (VectorOfPointers<U>::value) {
    static_assert(!std::is_reference_v<P>, "take std::vector<T*> parameters by value");
    return c.template ResolveAll<std::remove_cv_t<typename VectorOfPointers<U>::Element>>();
  } else if constexpr (IsRef<U>::value) {
    static_assert(!std::is_reference_v<P>, "take Ref<T> parameters by value");
    return Ref<typename IsRef<U>::Element>(&c.template Resolve<std::remove_cv_t<typename IsRef<U>::Element>>());
  } else if constexpr (std::is_same_v<U, C>) {
    static_assert(std::is_lvalue_reference_v<P>, "take the container as DiContainer&");
    return c;
  } else if constexpr (std::is_lvalue_reference_v<P>) {
    return c.template Resolve<U>();
  } else if constexpr (std::is_pointer_v<P>) {
    return c.template TryResolve<std::remove_cv_t<std::remove_pointer_t<P>>>();
  } else {
    static_assert(kAlwaysFalse<P>,
                  "an injected parameter is T&, const T&, T*, std::vector<T*>, Ref<T> or DiContainer&");
  }
}

template <class T, class C, class... A>
std::unique_ptr<T> ConstructWith(C& c, Ctor<A...>*) {
  static_assert(std::is_constructible_v<T, A...>,
                "the class's `using InjectCtor = Ctor<...>` matches none of its constructors");
  // Braced initialisation resolves the parameters left to right, so lazy singles are made in
  // the order the constructor lists them.
  std::tuple<A...> args{ResolveParam<A>(c)...};
  return std::apply([](auto&&... a) { return std::make_unique<T>(std::forward<decltype(a)>(a)...); }, std::move(args));
}

/// A new T through its injected (or default) constructor; injection methods are not called.
template <class T, class C>
std::unique_ptr<T> ConstructNew(C& c) {
  static_assert(!std::is_abstract_v<T>, "an abstract type cannot be made: bind it To<a concrete class>()");
  if constexpr (HasInjectCtor<T>) {
    return ConstructWith<T>(c, static_cast<typename T::InjectCtor*>(nullptr));
  } else {
    static_assert(std::is_default_constructible_v<T>,
                  "the class has no default constructor: declare `using InjectCtor = platform::Ctor<...>`");
    return std::make_unique<T>();
  }
}

/// Adds a T component to `target`, passing it its injected constructor parameters if it has any.
template <class T, class C, class G>
T& AddComponentWith(C& c, G& target) {
  if constexpr (HasInjectCtor<T>) {
    return [&]<class... A>(Ctor<A...>*) -> T& {
      static_assert(std::is_constructible_v<T, A...>,
                    "the class's `using InjectCtor = Ctor<...>` matches none of its constructors");
      std::tuple<A...> args{ResolveParam<A>(c)...};
      return std::apply(
          [&](auto&&... a) -> T& { return target.template AddComponent<T>(std::forward<decltype(a)>(a)...); },
          std::move(args));
    }(static_cast<typename T::InjectCtor*>(nullptr));
  } else {
    return target.template AddComponent<T>();
  }
}

template <class C, class T, class M>
void CallMethod(C& c, T& object, M method) {
  [&]<class... A>(std::tuple<A...>*) {
    std::tuple<A...> args{ResolveParam<A>(c)...};
    std::apply([&](auto&&... a) { (object.*method)(std::forward<decltype(a)>(a)...); }, std::move(args));
  }(static_cast<typename MethodTraits<M>::Args*>(nullptr));
}

/// Calls the object's injection methods: those listed in `T::InjectMethods` (a tuple of member
/// function pointers, called in order), else `T::Construct` when it has one.
template <class C, class T>
void CallInjectMethods(C& c, T& object) {
  if constexpr (HasInjectMethods<T>)
    std::apply([&](auto... methods) { (CallMethod(c, object, methods), ...); }, T::InjectMethods);
  else if constexpr (HasConstruct<T>)
    CallMethod(c, object, &T::Construct);
}

using Caster = void* (*)(void*);

template <class From, class To>
void* Upcast(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

struct ContractEntry {
  std::type_index type;
  const std::string* name;
  Caster cast;  // from the concrete object to this contract
};

enum class Scope { Unset, Single, Transient };

enum class Source {
  None,
  New,
  Method,
  Instance,
  Resource,
  ResourceTemplate,
  NewComponentOnRoot,
  NewComponentOnNewGameObject,
  ComponentInHierarchy,
};

/// One object a binding made (or was given).
struct Made {
  void* object = nullptr;          // points at the concrete type
  std::shared_ptr<void> owner;     // keeps a plain object or an asset alive; empty otherwise
  Ref<Object> handle;              // set for scene objects, checked before every use
  Ref<Object> destroyWithContext;  // a scene object the container made and destroys when disposed
};

struct Binding {
  std::size_t order = 0;
  std::vector<ContractEntry> contracts;
  const std::string* concreteName = nullptr;
  Scope scope = Scope::Unset;
  Source source = Source::None;
  bool nonLazy = false;
  bool explicitSource = false;
  bool isSceneObject = false;  // the concrete type is a Component
  std::function<Made(DiContainer&)> make;

  // A single's object once made.
  bool made = false;
  void* single = nullptr;
  Ref<Object> singleHandle;
  bool hasHandle = false;  // the single is a scene object
  int building = 0;        // > 0 while being made: a request now is a cycle

  const ContractEntry* ContractFor(std::type_index type) const {
    for (auto& c : contracts)
      if (c.type == type) return &c;
    return nullptr;
  }
};

/// A service of one lifecycle interface, as a context keeps it for its calls.
template <class I>
struct LifecycleEntry {
  I* service = nullptr;
  Ref<Object> handle;  // checked before each call when the service is a scene object
  bool isSceneObject = false;
  const std::string* name = nullptr;
  bool Alive() const { return !isSceneObject || handle.IsValid(); }
};

}  // namespace detail
}  // namespace platform
