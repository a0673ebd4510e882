// SPDX-License-Identifier: MIT
// A ball-and-socket joint with limits, for ragdoll limbs: the body twists about `axis` between
// the low and high twist limits and swings away from it within swing1 (about `swingAxis`) and
// swing2 (about the axis at right angles to both). All limits are in degrees: twist -180..180,
// swings 0..180.
#pragma once

#include "platform/Joint.h"

namespace platform {

class CharacterJoint : public Joint {
 public:
  CharacterJoint() = default;

  const glm::vec3& SwingAxis() const { return swingAxis_; }
  /// Made at right angles to Axis when the joint is built; a zero axis gives Y.
  void SetSwingAxis(const glm::vec3& axis);
  float LowTwistLimit() const { return lowTwist_; }
  void SetLowTwistLimit(float degrees);
  float HighTwistLimit() const { return highTwist_; }
  void SetHighTwistLimit(float degrees);
  float Swing1Limit() const { return swing1_; }
  void SetSwing1Limit(float degrees);
  float Swing2Limit() const { return swing2_; }
  void SetSwing2Limit(float degrees);

 private:
  glm::vec3 swingAxis_{0.f, 1.f, 0.f};
  float lowTwist_ = -20.f;
  float highTwist_ = 70.f;
  float swing1_ = 40.f;
  float swing2_ = 40.f;
};

}  // namespace platform
