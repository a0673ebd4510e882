// SPDX-License-Identifier: MIT
// What a context calls on a scene component to give it its dependencies. Derive from
// Injectable<T> rather than implementing this by hand.
#pragma once

namespace platform {

class DiContainer;

class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void InjectDependencies(DiContainer& container) = 0;
};

}  // namespace platform
