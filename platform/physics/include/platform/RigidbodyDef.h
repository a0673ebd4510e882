// SPDX-License-Identifier: MIT
// The settings a Rigidbody starts with. Checked once when the rigidbody is made (and by each
// setter): a value out of range throws std::invalid_argument.
#pragma once

#include "platform/CollisionDetectionMode.h"
#include "platform/RigidbodyConstraints.h"

namespace platform {

struct RigidbodyDef {
  float mass = 1.f;           ///< kilograms; finite and > 0
  float drag = 0.f;           ///< linear damping per second; finite and >= 0
  float angularDrag = 0.05f;  ///< angular damping per second; finite and >= 0
  bool useGravity = true;
  /// Moved only by its transform; pushes dynamic bodies but is not pushed.
  bool isKinematic = false;
  /// False takes the body out of contacts and triggers (ray casts still see it).
  bool detectCollisions = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  /// While kinematic, also touches kinematic and static colliders: contacts are reported
  /// (OnCollisionEnter / Exit on both sides) but never pushed apart.
  bool kinematicContacts = false;

  /// Throws std::invalid_argument naming the first bad field.
  void Validate() const;
};

}  // namespace platform
