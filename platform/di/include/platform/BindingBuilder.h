// SPDX-License-Identifier: MIT
// What DiContainer::Bind returns: the contracts, the source, the scope and the creation time of
// one binding, in any order, each at most once.
//
// Contracts (which types resolve to the object):
//   Bind<T>()                          T itself
//   Bind<IContract>().To<Concrete>()   the contract, served by a Concrete
//   Bind<C1, C2>().To<Concrete>()      several contracts, one object
//   BindInterfacesTo<T>()              T's lifecycle interfaces (+ AlsoAs<...>()), not T
//   BindInterfacesAndSelfTo<T>()       T's lifecycle interfaces (+ AlsoAs<...>()) and T
//
// Scope (required, except for FromInstance, which is single):
//   AsSingle()      one object per binding, made at the first request, owned by the context
//   AsTransient()   a new object at every request, owned by the container that asked
//   NonLazy()       (with AsSingle) made when the context finishes installing
//
// Source (default FromNew for classes that can be made; components need one of the scene kinds):
//   FromNew()                          constructor injection (Ctor.h), then injection methods
//   FromMethod(fn)                     fn(DiContainer&) returns the new object (std::unique_ptr)
//   FromInstance(obj)                  an existing object: T&, T*, Ref<T> (checked on each use),
//                                      or std::unique_ptr<T> (the container takes it)
//   FromResource(path)                 a settings asset loaded through the IResourceProvider
//   FromResourceTemplate(path)         a new scene object from a template; its T component
//   FromNewComponentOnRoot()           a new T on the context's own game object
//   FromNewComponentOnNewGameObject()  a new game object named after T, carrying a new T
//   FromComponentInHierarchy()         the first T among the objects of the context's scene,
//                                      inactive ones included
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Object.h"
#include "platform/detail/DiDetail.h"

namespace platform {

class DiContainer;

template <class Impl>
class BindingBuilder {
 public:
  BindingBuilder(DiContainer& container, detail::Binding& binding, bool toAllowed);

  /// The object serving the contract is a Concrete. Only right after Bind<T>().
  template <class Concrete>
  BindingBuilder<Concrete> To();
  /// Binds the object under these base classes too.
  template <class... Interfaces>
  BindingBuilder& AlsoAs();

  BindingBuilder& AsSingle();
  BindingBuilder& AsTransient();
  BindingBuilder& NonLazy();

  BindingBuilder& FromNew();
  BindingBuilder& FromMethod(std::function<std::unique_ptr<Impl>(DiContainer&)> make);
  BindingBuilder& FromInstance(Impl& instance);
  BindingBuilder& FromInstance(Impl* instance);
  BindingBuilder& FromInstance(Ref<Impl> instance) requires std::is_base_of_v<Object, Impl>;
  BindingBuilder& FromInstance(std::unique_ptr<Impl> instance);
  BindingBuilder& FromResource(std::string path);
  BindingBuilder& FromResourceTemplate(std::string path);
  BindingBuilder& FromNewComponentOnRoot();
  BindingBuilder& FromNewComponentOnNewGameObject();
  BindingBuilder& FromComponentInHierarchy();

 private:
  BindingBuilder& SetSource(detail::Source source, std::function<detail::Made(DiContainer&)> make);
  void SetScope(detail::Scope scope);

  DiContainer* container_;
  detail::Binding* binding_;
  bool toAllowed_;
};

/// Bind<C1, C2, ...>(): only To<Concrete>() may follow.
template <class... Contracts>
class ContractsBinder {
 public:
  explicit ContractsBinder(DiContainer& container) : container_(&container) {}
  template <class Concrete>
  BindingBuilder<Concrete> To();

 private:
  DiContainer* container_;
};

}  // namespace platform
