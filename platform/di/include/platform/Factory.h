// SPDX-License-Identifier: MIT
// A factory that makes T objects with injection from the container it was bound in. Bind it
// like any service and ask for it where new objects are needed:
//
//   Container().Bind<platform::Factory<MovementModel>>().AsSingle();
//   std::unique_ptr<MovementModel> model = factory.Create();
#pragma once

#include <memory>

#include "platform/DiContainer.h"

namespace platform {

template <class T>
class Factory {
 public:
  using InjectCtor = Ctor<DiContainer&>;
  explicit Factory(DiContainer& container) : container_(&container) {}

  /// A new T: constructor injection, then its injection methods. The caller owns it.
  std::unique_ptr<T> Create() { return container_->Instantiate<T>(); }
  /// Calls the injection methods of an object made elsewhere.
  template <class U>
  void Inject(U& object) {
    container_->Inject(object);
  }
  DiContainer& Container() const { return *container_; }

 private:
  DiContainer* container_;
};

}  // namespace platform
