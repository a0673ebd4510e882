// SPDX-License-Identifier: MIT
// Damped turning of a rotation towards a target, angle by angle.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Utility {

class QuaternionExtensions {
 public:
  /// Damps each Euler angle (degrees) of `current` towards that of `target` by the shorter way
  /// round 360 degrees, as a critically damped spring that reaches the target in about
  /// `smoothTime` seconds, never faster than `maxSpeed` degrees per second. `velocity` holds the
  /// three angular speeds between calls (degrees per second). A step of zero or less changes
  /// nothing.
  static glm::quat SmoothDamp(const glm::quat& current, const glm::quat& target, glm::vec3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);

  /// One angle of the above (degrees).
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime);
  /// The shortest signed difference from one angle to another, in -180..180 degrees.
  static float DeltaAngle(float current, float target);
};

}  // namespace Utility
