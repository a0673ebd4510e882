// SPDX-License-Identifier: MIT
// The dependency-injection container: bindings from contract types to the objects that serve
// them, resolution with a parent chain, and creation with injection.
//
// Installers bind (see BindingBuilder.h for every kind):
//   Container().Bind<SceneLoader>().AsSingle();
//   Container().BindInterfacesAndSelfTo<AppController>().AsSingle().NonLazy();
//   Container().BindInterfacesTo<QualityController>().AsSingle().NonLazy();
//   Container().Bind<IHapticService>().To<HapticController>().AsSingle();
//   Container().Bind<AudioConfig>().FromInstance(audioConfig_);
//   Container().Install<UserProfileInstaller>();
//   Container().Resolve<DataContainer>().RegisterSaveable(...);   // resolve while installing
//
// Ownership: the container owns every object it makes (singles, and the transients made at
// its own requests) and frees them, newest first, when it is destroyed; it destroys the scene
// objects it made then too. Instances it was given stay their owner's. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/BindingBuilder.h"
#include "platform/Component.h"
#include "platform/DiException.h"
#include "platform/IInjectable.h"
#include "platform/IResourceProvider.h"
#include "platform/InstallerBase.h"
#include "platform/detail/DiDetail.h"

namespace platform {

class Context;
class GameObject;
class Scene;

class DiContainer {
 public:
  /// `context` is the context that owns this container (null for a free-standing container,
  /// which cannot make scene objects).
  explicit DiContainer(DiContainer* parent = nullptr, Context* context = nullptr);
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  // --- Binding ------------------------------------------------------------------------------

  /// Binds contract T; the object is a T unless To<...>() names a derived class.
  template <class T>
  BindingBuilder<T> Bind();
  /// Binds several contracts to one object; finish with To<Concrete>().
  template <class C1, class C2, class... Cs>
  ContractsBinder<C1, C2, Cs...> Bind();
  /// Binds T under its lifecycle interfaces (IInitializable, ITickable, ILateTickable,
  /// IFixedTickable, IDisposable, found at compile time) and any named with AlsoAs<...>(); not
  /// under T itself.
  template <class T>
  BindingBuilder<T> BindInterfacesTo();
  /// As BindInterfacesTo, and under T itself too.
  template <class T>
  BindingBuilder<T> BindInterfacesAndSelfTo();
  /// Binds a memory pool of TPool::Item (MemoryPool.h) as a single made when installing ends.
  template <class TPool>
  BindingBuilder<TPool> BindMemoryPool(typename TPool::Settings settings = {});

  /// Runs an installer inside the one being installed; the container keeps it alive.
  template <class TInstaller, class... Args>
  TInstaller& Install(Args&&... args);
  /// Runs an installer the caller keeps alive.
  void Install(InstallerBase& installer);

  // --- Resolving ----------------------------------------------------------------------------

  /// The object bound to T here or in the nearest parent that binds T. Throws DiException when
  /// none is bound, when several are, or when making it would need itself.
  template <class T>
  T& Resolve();
  /// As Resolve, but null when nothing binds T.
  template <class T>
  T* TryResolve();
  /// Every object bound to T, here first (in binding order), then in the parents.
  template <class T>
  std::vector<T*> ResolveAll();
  template <class T>
  bool HasBinding() const {
    return HasBinding(typeid(T));
  }
  bool HasBinding(std::type_index type) const;
  template <class T>
  bool HasLocalBinding() const {
    return index_.contains(typeid(T));
  }

  // --- Making objects with injection (not owned by the container) ---------------------------

  /// A new T: constructor injection, then its injection methods. The caller owns it.
  template <class T>
  std::unique_ptr<T> Instantiate();
  /// Calls the injection methods of an existing object.
  template <class T>
  void Inject(T& object);
  /// Injects every injectable component of `root` and its children (inactive ones too) that
  /// this container has not injected yet.
  void InjectGameObject(GameObject& root);
  /// Adds a T component to `target` and injects it.
  template <class T>
  T& InstantiateComponent(GameObject& target);
  /// A new object tree from the resource template at `path`, in the context's scene, with every
  /// component injected. The scene owns it.
  GameObject& InstantiateTemplate(std::string_view path);
  /// As above, returning the template's T component (inactive children searched too).
  template <class T>
  T& InstantiateTemplate(std::string_view path);

  // --- Surroundings -------------------------------------------------------------------------

  DiContainer* Parent() const { return parent_; }
  Context* OwnerContext() const { return context_; }
  /// This container's resource provider, or the nearest parent's; null when none.
  IResourceProvider* ResourceProvider() const;
  /// Not owned; must outlive the container.
  void SetResourceProvider(IResourceProvider* provider) { provider_ = provider; }
  /// The scene and the game object of the owning context; throw without a context.
  Scene& ContextScene() const;
  GameObject& ContextRoot() const;

  // --- Used by contexts ---------------------------------------------------------------------

  /// Throws DiException naming the first binding that was left unfinished or contradicts itself.
  void ValidateBindings() const;
  /// Makes the created-at-once singles, in binding order.
  void CreateNonLazy();
  /// The objects bound here (not in parents) under lifecycle interface I, in binding order;
  /// makes those not made yet.
  template <class I>
  std::vector<detail::LifecycleEntry<I>> ResolveLocalLifecycle();
  /// The objects bound here under I that exist now (made or given), in binding order.
  template <class I>
  std::vector<detail::LifecycleEntry<I>> ExistingLocalLifecycle() const;

  // --- Inner steps of the templates ---------------------------------------------------------

  detail::Binding& AddBinding();
  void AddContract(detail::Binding& binding, detail::ContractEntry entry);
  /// Null (when optional) or the object for `type`, cast to it.
  void* ResolveRaw(std::type_index type, const std::string& name, bool optional);
  std::vector<void*> ResolveAllRaw(std::type_index type);
  /// Marks a scene object as injected by this container; false when it already was.
  bool MarkInjected(const Object& object) { return injected_.insert(object.InstanceId()).second; }
  /// Keeps an object (or a scene object to destroy) until the container is destroyed.
  void Keep(detail::Made made);
  /// Throws unless `provider` is set, naming what needed it.
  IResourceProvider& RequireProvider(std::string_view what) const;

 private:
  void* Produce(detail::Binding& binding, const detail::ContractEntry& contract, DiContainer& requester);
  void CheckUsable(const detail::Binding& binding) const;

  DiContainer* parent_;
  Context* context_;
  IResourceProvider* provider_ = nullptr;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::unordered_map<std::type_index, std::vector<detail::Binding*>> index_;
  std::vector<detail::Made> kept_;  // in the order made; freed newest first
  std::vector<std::unique_ptr<InstallerBase>> installers_;
  std::unordered_set<std::uint64_t> injected_;
};

}  // namespace platform

#include "platform/detail/DiContainerImpl.h"
