// SPDX-License-Identifier: MIT
// Implemented by a component that wants trigger callbacks: a pair is a trigger pair when
// either collider is a trigger. Delivered like collisions (see ICollisionListener.h): after the
// fixed step, to the collider's object and to its rigidbody's object, never to a component
// that is disabled, inactive or being destroyed.
#pragma once

#include "platform/Object.h"

namespace platform {

class Collider;

class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  /// `other` is the collider on the other side of the pair.
  virtual void OnTriggerEnter(Collider& other) = 0;
  /// `other` reads null when the other collider was destroyed.
  virtual void OnTriggerExit(const Ref<Collider>& /*other*/) {}
};

}  // namespace platform
