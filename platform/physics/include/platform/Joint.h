// SPDX-License-Identifier: MIT
// A joint ties the Rigidbody on its own object to another one (ConnectedBody), as a ragdoll's
// limbs are tied to its torso. `anchor` is the joint's point in its object's local space; the
// connected body's matching point and frame are taken from the poses the two bodies have when
// the joint first joins them, so a joint holds the bodies as they were placed. The two joined
// bodies do not collide with each other.
//
// A joint acts while both bodies are in the world. When either is gone (destroyed, disabled,
// or never set) its constraint leaves the world at once, before the body's Bullet object goes;
// a missing connected body is logged once. A body that switches between kinematic and dynamic
// keeps its joints (they are rebuilt with the same frames before the next step).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class Rigidbody;

namespace detail {
class PhysicsWorld;
}  // namespace detail

class Joint : public Component {
 public:
  ~Joint() override;

  const Ref<Rigidbody>& ConnectedBody() const { return connectedBody_; }
  void SetConnectedBody(const Ref<Rigidbody>& body);
  const glm::vec3& Anchor() const { return anchor_; }
  void SetAnchor(const glm::vec3& anchor);
  /// The main axis in local space (a hinge turns about it; a character joint twists about it).
  /// A zero or non-finite axis is logged and replaced by X.
  const glm::vec3& Axis() const { return axis_; }
  void SetAxis(const glm::vec3& axis);
  /// Whether the joint holds its bodies together now.
  bool IsJoined() const;

 protected:
  Joint() = default;
  void OnEnable() override;
  void OnDisable() override;
  /// Limits changed: the constraint is rebuilt with the same frames before the next step.
  void LimitsChanged();
  /// A finite, non-zero axis, or X with a logged error.
  glm::vec3 CheckedAxis(const glm::vec3& axis, const char* field) const;
  /// An angle in degrees clamped to [lo, hi] (NaN gives `fallback`), logged when changed.
  float CheckedAngle(float degrees, float lo, float hi, float fallback, const char* field) const;

 private:
  friend class detail::PhysicsWorld;
  /// Forget the connected body's frame: the next join takes it from the poses of that moment.
  void Reframe();

  Ref<Rigidbody> connectedBody_;
  glm::vec3 anchor_{0.f};
  glm::vec3 axis_{1.f, 0.f, 0.f};
  bool registered_ = false;
  // The joint's frame in the connected object's unscaled local space, once first joined.
  bool framed_ = false;
  glm::vec3 connectedPosition_{0.f};
  glm::quat connectedRotation_{1.f, 0.f, 0.f, 0.f};
  bool warnedMissing_ = false;
};

}  // namespace platform
