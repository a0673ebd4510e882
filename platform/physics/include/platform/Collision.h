// SPDX-License-Identifier: MIT
// What a collision callback receives: the other side as handles, the contact points and the
// velocities at the moment the contact was found. The value is made for one callback; copy what
// you keep (the handles stay safe to hold, the other side may be destroyed later).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ContactPoint.h"
#include "platform/Object.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Ref<Collider> collider;      ///< the other collider
  Ref<Rigidbody> rigidbody;    ///< the other collider's attached rigidbody; null when it is static
  Ref<GameObject> gameObject;  ///< the other collider's game object
  Ref<Collider> thisCollider;  ///< the collider of the receiving side
  /// Velocity of this side minus the other side's at the first contact point, taken before the
  /// fixed step that resolved the contact (so it is the approach speed, not what is left of it).
  glm::vec3 relativeVelocity{0.f};
  /// Total impulse the step applied to this side to resolve the contact (newton-seconds);
  /// divide by Time::FixedDeltaTime() for the mean force.
  glm::vec3 impulse{0.f};
  /// Empty for exits.
  std::vector<ContactPoint> contacts;
};

}  // namespace platform
