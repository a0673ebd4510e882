// SPDX-License-Identifier: MIT
// Moves a character by sweeping its own upright capsule (`center` in object space, `radius`,
// `height` the full length with both caps) through the world: it stops at and slides along solid
// colliders and is never pushed by bodies nor pushes them (to the world it is a static collider
// that follows its Transform). Triggers, colliders on layers its own ignores, and the colliders
// of its own object and of the objects below it (a character's hitboxes or ragdoll, which sit
// inside its capsule) are passed through, both by its moves and by those bodies. Its size is in
// world units: the object's scale does not apply. It is never part of a rigidbody, even on an
// object below one.
//
// Move(motion) moves by a world offset now: first across (sliding along walls), then up or down
// (landing on what is below). SimpleMove(velocity) moves across at `velocity` (units per second;
// its vertical part is ignored) over this frame's delta time, with gravity building up a fall
// speed while it is not grounded. While the component is disabled it is out of the world: no
// collisions, no ray cast hits, and Move does nothing.
#pragma once

#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace platform {

class CharacterController : public Collider {
 public:
  CharacterController() = default;

  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  /// A radius that is not finite or not above zero is logged and the old one kept.
  void SetRadius(float radius);
  float Height() const { return height_; }
  /// Below 2 x radius the capsule is a sphere; a negative or non-finite height is logged and kept.
  void SetHeight(float height);

  /// Moves by `motion` (world units); returns whether it stands on ground afterwards.
  bool Move(const glm::vec3& motion);
  /// Moves across at `velocity` over this frame with gravity; returns IsGrounded().
  bool SimpleMove(const glm::vec3& velocity);
  /// Whether the last move ended standing on a surface that faces up.
  bool IsGrounded() const { return grounded_; }
  /// The fall speed gravity has built up (world units per second, negative while falling).
  float VerticalSpeed() const { return verticalSpeed_; }

 protected:
  void OnDisable() override;

 private:
  glm::vec3 ClosestPointImpl(const glm::vec3& worldPosition) const override;
  glm::vec3 center_{0.f, 1.f, 0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  bool grounded_ = false;
  float verticalSpeed_ = 0.f;
};

}  // namespace platform
