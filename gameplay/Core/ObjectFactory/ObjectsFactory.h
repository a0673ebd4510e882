// SPDX-License-Identifier: MIT
// Makes scene objects from object templates through the container of its context, so that every
// component of the new object is injected, and hands back the component the caller wants.
#pragma once

#include <string_view>

#include "platform/Ctor.h"
#include "platform/DiContainer.h"

namespace Core::ObjectFactory {

class ObjectsFactory {
 public:
  using InjectCtor = platform::Ctor<platform::DiContainer&>;
  /// The container must outlive the factory (it is the one that makes it).
  explicit ObjectsFactory(platform::DiContainer& container) : container_(container) {}
  virtual ~ObjectsFactory() = default;

  /// A new object from the resource template at `path`, in the context's scene; its T component
  /// (inactive children searched too). Throws when the template is missing or has no T.
  template <class T>
  T& Create(std::string_view path) {
    return container_.InstantiateTemplate<T>(path);
  }

 private:
  platform::DiContainer& container_;
};

}  // namespace Core::ObjectFactory
