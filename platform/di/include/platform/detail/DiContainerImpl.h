// SPDX-License-Identifier: MIT
// Template definitions of DiContainer and BindingBuilder; included at the end of DiContainer.h.
#pragma once

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/IDisposable.h"
#include "platform/IFixedTickable.h"
#include "platform/IInitializable.h"
#include "platform/ILateTickable.h"
#include "platform/ITickable.h"
#include "platform/Scene.h"

namespace platform {
namespace detail {

/// The class name without its namespace, for the objects the container names after a type.
std::string ShortTypeName(const std::string& name);

// Objects travel through the container as void*, which loses their type, so each contract carries
// a cast written for this exact pair of classes. With several bases the Contract part can sit at
// another address than the Impl object, and a plain reinterpretation of the pointer would be
// wrong. Impl may be its own contract, as in Bind.
template <class Impl, class Contract>
ContractEntry MakeContract() {
  static_assert(std::is_base_of_v<Contract, Impl>, "the bound class does not derive from the contract");
  return ContractEntry{typeid(Contract), &TypeName<Contract>(), &Upcast<Impl, Contract>};
}

// Each check is made at compile time, so a class deriving from ITickable and IDisposable gains two
// contracts and one deriving from none of the five gains nothing. Other base classes are not
// picked up; they need AlsoAs or Bind with several contracts.
template <class Impl>
void AddLifecycleContracts(DiContainer& c, Binding& b) {
  if constexpr (std::is_base_of_v<IInitializable, Impl>) c.AddContract(b, MakeContract<Impl, IInitializable>());
  if constexpr (std::is_base_of_v<ITickable, Impl>) c.AddContract(b, MakeContract<Impl, ITickable>());
  if constexpr (std::is_base_of_v<ILateTickable, Impl>) c.AddContract(b, MakeContract<Impl, ILateTickable>());
  if constexpr (std::is_base_of_v<IFixedTickable, Impl>) c.AddContract(b, MakeContract<Impl, IFixedTickable>());
  if constexpr (std::is_base_of_v<IDisposable, Impl>) c.AddContract(b, MakeContract<Impl, IDisposable>());
}

template <class Impl>
Made MakeNew(DiContainer& c) {
  // The unique_ptr holds the object while its injection methods run, so an exception from one of
  // them frees it.
  auto object = ConstructNew<Impl>(c);
  CallInjectMethods(c, *object);
  Made m;
  // The raw address is taken first because the move on the next line empties the unique_ptr. It
  // must be the address of the Impl itself, since the contract casts start from there.
  m.object = object.get();
  m.owner = std::shared_ptr<Impl>(std::move(object));
  return m;
}

/// Points the binding's default source at FromNew when Impl can be made that way.
template <class Impl>
void SetDefaultSource(Binding& b) {
  // Only a pointer to the name is kept, so TypeName has to return a string that outlives the
  // binding.
  b.concreteName = &TypeName<Impl>();
  // An abstract contract or a component gets no maker here and needs a To or From call to become
  // usable. explicitSource stays unset either way, so a later From call may still replace this
  // default.
  if constexpr (CanConstruct<Impl>() && !std::is_base_of_v<Component, Impl>) {
    b.source = Source::New;
    b.make = &MakeNew<Impl>;
  } else {
    b.source = Source::None;
    b.make = nullptr;
  }
}

}  // namespace detail

// --- DiContainer ------------------------------------------------------------------------------

template <class T>
BindingBuilder<T> DiContainer::Bind() {
  // typeid ignores references and top-level const, so `const T` would be filed under the same key
  // as T while giving a builder of a different type.
  static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "bind a plain type, not a reference or const type");
  detail::Binding& b = AddBinding();
  detail::SetDefaultSource<T>(b);
  AddContract(b, detail::MakeContract<T, T>());
  return BindingBuilder<T>(*this, b, true);
}

// Adds no binding yet: the casts for the contracts need the concrete class, which is known only in
// ContractsBinder::To.
template <class C1, class C2, class... Cs>
ContractsBinder<C1, C2, Cs...> DiContainer::Bind() {
  return ContractsBinder<C1, C2, Cs...>(*this);
}

// T itself is not a contract of this binding, so Resolve<T> does not find it;
// BindInterfacesAndSelfTo adds that one. To is refused afterwards because the lifecycle casts
// already start from T.
template <class T>
BindingBuilder<T> DiContainer::BindInterfacesTo() {
  detail::Binding& b = AddBinding();
  detail::SetDefaultSource<T>(b);
  detail::AddLifecycleContracts<T>(*this, b);
  return BindingBuilder<T>(*this, b, false);
}

template <class T>
BindingBuilder<T> DiContainer::BindInterfacesAndSelfTo() {
  detail::Binding& b = AddBinding();
  detail::SetDefaultSource<T>(b);
  AddContract(b, detail::MakeContract<T, T>());
  detail::AddLifecycleContracts<T>(*this, b);
  return BindingBuilder<T>(*this, b, false);
}

template <class TInstaller, class... Args>
TInstaller& DiContainer::Install(Args&&... args) {
  static_assert(std::is_base_of_v<InstallerBase, TInstaller>, "Install<T>() runs installers only");
  auto owned = std::make_unique<TInstaller>(std::forward<Args>(args)...);
  // The reference is to the installer on the heap, not to its slot in installers_, so it stays
  // valid when the installer runs others and the vector grows.
  TInstaller& installer = *owned;
  installers_.push_back(std::move(owned));
  Install(static_cast<InstallerBase&>(installer));
  return installer;
}

template <class T>
T& DiContainer::Resolve() {
  static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "resolve a plain type, not a reference or const type");
  // The cast from void* adjusts nothing, so ResolveRaw must hand back an address already converted
  // to T. The result is dereferenced at once; with false as the last argument, a missing binding
  // therefore has to end in an exception, not null. TryResolve passes true and lets null through.
  return *static_cast<T*>(ResolveRaw(typeid(T), detail::TypeName<T>(), false));
}

template <class T>
T* DiContainer::TryResolve() {
  static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "resolve a plain type, not a reference or const type");
  return static_cast<T*>(ResolveRaw(typeid(T), detail::TypeName<T>(), true));
}

template <class T>
std::vector<T*> DiContainer::ResolveAll() {
  std::vector<T*> out;
  for (void* p : ResolveAllRaw(typeid(T))) out.push_back(static_cast<T*>(p));
  return out;
}

// The new object is not recorded as a binding's object: the caller alone owns it, and two calls
// give two objects.
template <class T>
std::unique_ptr<T> DiContainer::Instantiate() {
  static_assert(!std::is_base_of_v<Component, T>, "components are made on game objects: use InstantiateComponent");
  auto object = detail::ConstructNew<T>(*this);
  detail::CallInjectMethods(*this, *object);
  return object;
}

template <class T>
void DiContainer::Inject(T& object) {
  // For engine objects, a false answer from MarkInjected skips the injection methods. Plain
  // objects have no such mark, so every Inject call on them runs the methods again.
  if constexpr (std::is_base_of_v<Object, T>)
    if (!MarkInjected(object)) return;
  detail::CallInjectMethods(*this, object);
}

template <class T>
T& DiContainer::InstantiateComponent(GameObject& target) {
  static_assert(std::is_base_of_v<Component, T>, "InstantiateComponent makes components");
  T& component = detail::AddComponentWith<T>(*this, target);
  // The component is already attached to the target when injection starts. If an injection method
  // throws, the half-injected component is removed again before the caller sees the exception.
  try {
    Inject(component);
  } catch (...) {
    if (Engine::Exists()) Engine::Current().Destroy(component);
    throw;
  }
  return component;
}

template <class T>
T& DiContainer::InstantiateTemplate(std::string_view path) {
  GameObject& root = InstantiateTemplate(path);
  T* component = root.GetComponentInChildren<T>(true);
  if (!component) {
    // The whole tree already exists in the scene by now, so it is destroyed before reporting the
    // error; otherwise each failed call would leave one behind.
    if (Engine::Exists()) Engine::Current().Destroy(root);
    throw DiException(fmt::format("The resource template '{}' has no component '{}'", path, detail::TypeName<T>()));
  }
  return *component;
}

// Looks only in this container's own index, not in its parent's, so a parent's services are not
// listed again for a child. Services that do not exist yet are made on the way by Produce.
template <class I>
std::vector<detail::LifecycleEntry<I>> DiContainer::ResolveLocalLifecycle() {
  std::vector<detail::LifecycleEntry<I>> out;
  auto it = index_.find(typeid(I));
  if (it == index_.end()) return out;
  const auto bindings = it->second;  // making an object may bind nothing, but stay safe
  for (detail::Binding* b : bindings) {
    void* p = Produce(*b, *b->ContractFor(typeid(I)), *this);
    out.push_back({static_cast<I*>(p), b->singleHandle, b->hasHandle, b->concreteName});
  }
  return out;
}

// Unlike ResolveLocalLifecycle this makes nothing: a binding whose object was not made is skipped.
// `single` holds the address of the concrete object, so the contract's cast must be applied here
// before the pointer can be used as I.
template <class I>
std::vector<detail::LifecycleEntry<I>> DiContainer::ExistingLocalLifecycle() const {
  std::vector<detail::LifecycleEntry<I>> out;
  auto it = index_.find(typeid(I));
  if (it == index_.end()) return out;
  for (const detail::Binding* b : it->second)
    if (b->made)
      out.push_back({static_cast<I*>(b->ContractFor(typeid(I))->cast(b->single)), b->singleHandle, b->hasHandle,
                     b->concreteName});
  return out;
}

// --- BindingBuilder ---------------------------------------------------------------------------

template <class Impl>
BindingBuilder<Impl>::BindingBuilder(DiContainer& container, detail::Binding& binding, bool toAllowed)
    : container_(&container), binding_(&binding), toAllowed_(toAllowed) {}

template <class Impl>
template <class Concrete>
BindingBuilder<Concrete> BindingBuilder<Impl>::To() {
  static_assert(std::is_base_of_v<Impl, Concrete>, "To<Concrete>(): Concrete must derive from the bound contract");
  // To replaces the cast of one contract only. After AlsoAs the other casts would still start from
  // Impl, and after a From call the maker would still produce an Impl, so both cases are refused.
  if (!toAllowed_ || binding_->explicitSource || binding_->contracts.size() != 1)
    throw DiException(
        fmt::format("The binding of '{}': To<>() must come right after Bind<>()", detail::TypeName<Impl>()));
  // The contract keeps its type key and gets a new cast: after Bind<Base>().To<Derived>(), a
  // request for Base still finds this binding but receives a converted Derived.
  binding_->contracts.front().cast = &detail::Upcast<Concrete, Impl>;
  detail::SetDefaultSource<Concrete>(*binding_);
  return BindingBuilder<Concrete>(*container_, *binding_, false);
}

// All the interfaces join the same binding, so with AsSingle a request through any of them reaches
// the same object. Each one must be a base of Impl, which MakeContract checks at compile time.
template <class Impl>
template <class... Interfaces>
BindingBuilder<Impl>& BindingBuilder<Impl>::AlsoAs() {
  (container_->AddContract(*binding_, detail::MakeContract<Impl, Interfaces>()), ...);
  toAllowed_ = false;
  return *this;
}

// A scope can be given once; AsSingle followed by AsTransient throws, as does repeating the same
// one.
template <class Impl>
void BindingBuilder<Impl>::SetScope(detail::Scope scope) {
  if (binding_->scope != detail::Scope::Unset)
    throw DiException(fmt::format("The binding of '{}' already has a scope", *binding_->concreteName));
  binding_->scope = scope;
  toAllowed_ = false;
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::AsSingle() {
  SetScope(detail::Scope::Single);
  return *this;
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::AsTransient() {
  SetScope(detail::Scope::Transient);
  return *this;
}

// Only sets a flag; nothing is made during the call, so the binding can still be completed
// afterwards.
template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::NonLazy() {
  binding_->nonLazy = true;
  toAllowed_ = false;
  return *this;
}

// The default from SetDefaultSource does not count as explicit, so the first From call replaces it
// and a second one throws. `make` is stored, not run: errors inside it surface when the object is
// requested, not when it is bound.
template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::SetSource(detail::Source source,
                                                      std::function<detail::Made(DiContainer&)> make) {
  if (binding_->explicitSource)
    throw DiException(fmt::format("The binding of '{}' already has a source", *binding_->concreteName));
  binding_->explicitSource = true;
  binding_->source = source;
  binding_->make = std::move(make);
  toAllowed_ = false;
  return *this;
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromNew() {
  static_assert(!std::is_base_of_v<Component, Impl>,
                "components are made on game objects: use a FromNewComponent... source");
  static_assert(
      detail::CanConstruct<Impl>(),
      "FromNew() needs a concrete class with a default constructor or `using InjectCtor = platform::Ctor<...>`");
  // For a class that can be constructed this equals the default source, but it now counts as
  // explicit, so a later From call throws.
  return SetSource(detail::Source::New, &detail::MakeNew<Impl>);
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromMethod(std::function<std::unique_ptr<Impl>(DiContainer&)> make) {
  if (!make)
    throw DiException(fmt::format("The binding of '{}': FromMethod needs a function", detail::TypeName<Impl>()));
  return SetSource(detail::Source::Method, [make = std::move(make)](DiContainer& c) {
    auto object = make(c);
    if (!object) throw DiException(fmt::format("The method bound for '{}' returned nothing", detail::TypeName<Impl>()));
    detail::Made m;
    m.object = object.get();
    // Engine objects can be destroyed by the scene, so they are also tracked by handle.
    if constexpr (std::is_base_of_v<Object, Impl>) m.handle = object.get();
    m.owner = std::shared_ptr<Impl>(std::move(object));
    return m;
  });
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromInstance(Impl& instance) {
  if constexpr (std::is_base_of_v<Object, Impl>) {
    // A scene object may be gone before the first request: hold it by handle from the start.
    return SetSource(detail::Source::Instance, [ref = Ref<Impl>(&instance)](DiContainer&) {
      Impl* p = ref.Get();
      if (!p)
        throw DiException(fmt::format("The scene object bound to '{}' no longer exists", detail::TypeName<Impl>()));
      detail::Made m;
      m.object = p;
      m.handle = p;
      return m;
    });
  } else {
    // No owner is set, so the container does not free the instance; the caller must keep it alive
    // for as long as it may be requested.
    return SetSource(detail::Source::Instance, [p = &instance](DiContainer&) {
      detail::Made m;
      m.object = p;
      return m;
    });
  }
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromInstance(Impl* instance) {
  if (!instance)
    throw DiException(fmt::format("The binding of '{}': FromInstance was given null", detail::TypeName<Impl>()));
  return FromInstance(*instance);
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromInstance(Ref<Impl> instance) requires std::is_base_of_v<Object, Impl> {
  if (!instance)
    throw DiException(
        fmt::format("The binding of '{}': FromInstance was given a missing object", detail::TypeName<Impl>()));
  return FromInstance(*instance.Get());
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromInstance(std::unique_ptr<Impl> instance) {
  if (!instance)
    throw DiException(fmt::format("The binding of '{}': FromInstance was given null", detail::TypeName<Impl>()));
  // A std::function must be copyable, which a captured unique_ptr would prevent. The lambda's
  // share keeps the instance alive between calls, and each call returns the same object, whatever
  // the scope.
  auto shared = std::shared_ptr<Impl>(std::move(instance));
  return SetSource(detail::Source::Instance, [shared](DiContainer&) {
    detail::Made m;
    m.object = shared.get();
    m.owner = shared;
    return m;
  });
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromResource(std::string path) {
  return SetSource(detail::Source::Resource, [path = std::move(path)](DiContainer& c) {
    // The provider is looked up when the object is made, so it need not be there at binding time.
    // The asset arrives as void*, so it must be exactly an Impl for the contract casts to work.
    auto asset = c.RequireProvider("FromResource").LoadAsset(path, typeid(Impl));
    if (!asset)
      throw DiException(fmt::format("No resource '{}' of type '{}' was found", path, detail::TypeName<Impl>()));
    detail::Made m;
    m.object = asset.get();
    m.owner = std::move(asset);
    return m;
  });
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromResourceTemplate(std::string path) {
  static_assert(std::is_base_of_v<Component, Impl>, "FromResourceTemplate binds a component of the new object");
  return SetSource(detail::Source::ResourceTemplate, [path = std::move(path)](DiContainer& c) {
    Impl& component = c.InstantiateTemplate<Impl>(path);
    detail::Made m;
    m.object = &component;
    m.handle = &component;
    // The component may sit deep inside the template's tree, so the root is recorded; destroying
    // only the component would leave the rest of the tree in the scene.
    m.destroyWithContext = &component.GetTransform().Root().GetGameObject();
    return m;
  });
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromNewComponentOnRoot() {
  static_assert(std::is_base_of_v<Component, Impl>, "FromNewComponentOnRoot binds a component");
  return SetSource(detail::Source::NewComponentOnRoot, [](DiContainer& c) {
    Impl& component = c.InstantiateComponent<Impl>(c.ContextRoot());
    detail::Made m;
    m.object = &component;
    m.handle = &component;
    // Only the component goes with the context, because the root object was there before it and
    // may carry other components.
    m.destroyWithContext = &component;
    return m;
  });
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromNewComponentOnNewGameObject() {
  static_assert(std::is_base_of_v<Component, Impl>, "FromNewComponentOnNewGameObject binds a component");
  return SetSource(detail::Source::NewComponentOnNewGameObject, [](DiContainer& c) {
    GameObject& object = c.ContextScene().CreateGameObject(detail::ShortTypeName(detail::TypeName<Impl>()));
    // Made inactive so that the component wakes up with its dependencies already given.
    object.SetActive(false);
    try {
      Impl& component = c.InstantiateComponent<Impl>(object);
      object.SetActive(true);
      detail::Made m;
      m.object = &component;
      m.handle = &component;
      m.destroyWithContext = &object;
      return m;
    } catch (...) {
      // InstantiateComponent cleans up its component but not the object made here. SetActive(true)
      // is inside the try as well, so an exception from waking up also removes the object.
      if (Engine::Exists()) Engine::Current().Destroy(object);
      throw;
    }
  });
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromComponentInHierarchy() {
  static_assert(std::is_base_of_v<Component, Impl>, "FromComponentInHierarchy binds a component");
  return SetSource(detail::Source::ComponentInHierarchy, [](DiContainer& c) {
    Scene& scene = c.ContextScene();
    // The search runs when the object is requested, so the component may be added to the scene
    // after the binding is made. It belongs to the scene, hence no owner and no destroyWithContext
    // below.
    Impl* component = scene.FindObjectOfType<Impl>(true);
    if (!component)
      throw DiException(
          fmt::format("No component '{}' was found in scene '{}'", detail::TypeName<Impl>(), scene.Name()));
    detail::Made m;
    m.object = component;
    m.handle = component;
    return m;
  });
}

// One binding serves all the listed contracts, so with AsSingle they share one object. Concrete
// itself can be resolved through it only if it is in the list.
template <class... Contracts>
template <class Concrete>
BindingBuilder<Concrete> ContractsBinder<Contracts...>::To() {
  detail::Binding& b = container_->AddBinding();
  detail::SetDefaultSource<Concrete>(b);
  (container_->AddContract(b, detail::MakeContract<Concrete, Contracts>()), ...);
  return BindingBuilder<Concrete>(*container_, b, false);
}

}  // namespace platform
