// SPDX-License-Identifier: MIT
#include "platform/Joint.h"

#include <algorithm>
#include <cmath>

#include "PhysicsWorld.h"
#include "platform/CharacterJoint.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint.h"
#include "platform/Log.h"

namespace platform {

using detail::PhysicsWorld;

// Holds the settings of joints and passes changes to the physics world. Enabling registers a
// joint, disabling or destroying it unregisters it, and changes made in between are forwarded
// through JointChanged. A new body, anchor or axis goes through Reframe, which also clears
// framed_, while a new limit goes through LimitsChanged alone. Angles and directions out of range
// are logged and replaced instead of thrown.
Joint::~Joint() {
  if (registered_)
    if (auto* world = PhysicsWorld::Find()) world->Unregister(*this);
}

void Joint::OnEnable() {
  PhysicsWorld::Current().Register(*this);
  registered_ = true;
}

void Joint::OnDisable() {
  if (auto* world = PhysicsWorld::Find()) world->Unregister(*this);
  registered_ = false;
}

void Joint::SetConnectedBody(const Ref<Rigidbody>& body) {
  connectedBody_ = body;
  warnedMissing_ = false;
  Reframe();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
  if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(anchor.z)) {
    Log::Error("Joint on '{}': anchor must be finite; the anchor is kept", GetGameObject().Name());
    return;
  }
  anchor_ = anchor;
  Reframe();
}

void Joint::SetAxis(const glm::vec3& axis) {
  axis_ = CheckedAxis(axis, "axis");
  Reframe();
}

// True only while registered, with a world present that reports the joint as joined; being enabled
// is not enough.
bool Joint::IsJoined() const {
  auto* world = PhysicsWorld::Find();
  return registered_ && world && world->IsJoined(*this);
}

void Joint::Reframe() {
  // Must be cleared before LimitsChanged, so that the world already sees the frame as outdated
  // when it is told of the change.
  framed_ = false;
  LimitsChanged();
}

void Joint::LimitsChanged() {
  // Settings may be changed before the joint is enabled; they are just stored then.
  if (!registered_) return;
  if (auto* world = PhysicsWorld::Find()) world->JointChanged(*this);
}

glm::vec3 Joint::CheckedAxis(const glm::vec3& axis, const char* field) const {
  const float length = glm::length(axis);
  // Returns a unit vector: (0, 3, 4) becomes (0, 0.6, 0.8). The length test refuses zero, NaN and
  // infinite input, which cannot be normalised.
  if (std::isfinite(length) && length > 1e-6f) return axis / length;
  Log::Error("Joint on '{}': {} ({}, {}, {}) is not a direction; X is used", GetGameObject().Name(), field, axis.x,
             axis.y, axis.z);
  return {1.f, 0.f, 0.f};
}

float Joint::CheckedAngle(float degrees, float lo, float hi, float fallback, const char* field) const {
  // NaN fails both comparisons and so reaches the fallback. Other values go to the nearest bound:
  // 200 in the range -180 to 180 becomes 180.
  if (degrees >= lo && degrees <= hi) return degrees;
  const float used = std::isnan(degrees) ? fallback : std::clamp(degrees, lo, hi);
  Log::Error("Joint on '{}': {} {} is out of range ({} to {}); {} is used", GetGameObject().Name(), field, degrees, lo,
             hi, used);
  return used;
}

void CharacterJoint::SetSwingAxis(const glm::vec3& axis) {
  const float length = glm::length(axis);
  if (std::isfinite(length) && length > 1e-6f) {
    swingAxis_ = axis / length;
  } else {
    Log::Error("CharacterJoint on '{}': swingAxis is not a direction; Y is used", GetGameObject().Name());
    swingAxis_ = {0.f, 1.f, 0.f};
  }
  LimitsChanged();
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
  // Passing the current limit as the fallback means that NaN leaves the setting as it was.
  lowTwist_ = CheckedAngle(degrees, -180.f, 180.f, lowTwist_, "lowTwistLimit");
  LimitsChanged();
}
void CharacterJoint::SetHighTwistLimit(float degrees) {
  highTwist_ = CheckedAngle(degrees, -180.f, 180.f, highTwist_, "highTwistLimit");
  LimitsChanged();
}
void CharacterJoint::SetSwing1Limit(float degrees) {
  swing1_ = CheckedAngle(degrees, 0.f, 180.f, swing1_, "swing1Limit");
  LimitsChanged();
}
void CharacterJoint::SetSwing2Limit(float degrees) {
  swing2_ = CheckedAngle(degrees, 0.f, 180.f, swing2_, "swing2Limit");
  LimitsChanged();
}

void HingeJoint::SetUseLimits(bool use) {
  useLimits_ = use;
  LimitsChanged();
}
void HingeJoint::SetMinLimit(float degrees) {
  min_ = CheckedAngle(degrees, -180.f, 180.f, min_, "minLimit");
  LimitsChanged();
}
void HingeJoint::SetMaxLimit(float degrees) {
  max_ = CheckedAngle(degrees, -180.f, 180.f, max_, "maxLimit");
  LimitsChanged();
}

}  // namespace platform
