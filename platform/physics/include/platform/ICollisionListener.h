// SPDX-License-Identifier: MIT
// Implemented by a component that wants collision callbacks. The physics world calls it on
// components of the collider's own object and, when the collider is part of a rigidbody on
// another object (a compound), on that rigidbody's object too.
//
// Contacts are gathered during a fixed step and delivered right after it, still inside the
// fixed step: a handler may destroy objects, move transforms, change velocities or disable
// colliders. A component that is disabled, inactive or being destroyed receives nothing.
// Enter comes once when two colliders begin touching; Exit once when they stop, or when one
// of them leaves the world (disabled, deactivated, destroyed): the side that is still there
// then gets Exit at the next delivery, with handles that read null if the other is gone.
#pragma once

#include "platform/Collision.h"

namespace platform {

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& collision) = 0;
  /// `collision` has the other side's handles and no contacts.
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace platform
