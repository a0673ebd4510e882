// SPDX-License-Identifier: MIT
// A hinge: the body turns about `axis` through `anchor` relative to its connected body. With
// `useLimits` the angle stays between the min and max limits (degrees, -180..180), measured
// from the pose the bodies had when joined; a positive angle turns the body about `axis` as a
// positive rotation about that axis (glm::angleAxis) does.
#pragma once

#include "platform/Joint.h"

namespace platform {

/// A hinge's range in degrees.
struct JointLimits {
  float min = -90.f;
  float max = 90.f;
  friend bool operator==(const JointLimits&, const JointLimits&) = default;
};

class HingeJoint : public Joint {
 public:
  HingeJoint() = default;

  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  float MinLimit() const { return min_; }
  void SetMinLimit(float degrees);
  float MaxLimit() const { return max_; }
  void SetMaxLimit(float degrees);
  JointLimits Limits() const { return {min_, max_}; }
  void SetLimits(const JointLimits& limits) {
    SetMinLimit(limits.min);
    SetMaxLimit(limits.max);
  }

 private:
  bool useLimits_ = false;
  float min_ = -90.f;
  float max_ = 90.f;
};

}  // namespace platform
