// SPDX-License-Identifier: MIT
#include "foundation/Utility/QuaternionExtensions.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace Utility {
namespace {

// Eases an angle or rotation toward a target over repeated calls, like a damped spring. The caller
// keeps the velocity between calls and passes it back in. SmoothDamp splits both rotations into
// Euler angles and damps each axis separately; SmoothDampAngle picks the shorter way round and
// leaves the step to SmoothDampValue, which needs a time step above zero.
float SmoothDampValue(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  // The floor keeps the division below finite for a smooth time of zero or less.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  // A polynomial fit of exp(-omega * dt): the spring's decay over the step.
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limits the distance the spring feels: a speed of 10 and a smooth time of 0.5 allow 5 units.
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float limitedTarget = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = limitedTarget + (change + temp) * decay;
  // Never pass the target.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    // The output equals the target now, so this sets the velocity to 0 and the spring rests.
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

float QuaternionExtensions::DeltaAngle(float current, float target) {
  // The result lies above -180 and up to 180. From 350 to 10, -340 becomes 20; from 10 to 350, 340
  // becomes -20.
  float delta = std::fmod(target - current, 360.f);
  if (delta < 0.f) delta += 360.f;
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

float QuaternionExtensions::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                            float maxSpeed, float deltaTime) {
  // Written as a negation so that NaN is caught too; the velocity stays as it was.
  if (!(deltaTime > 0.f)) return current;
  // The target is restated relative to the current angle, so 350 toward 10 aims at 370 and the
  // result may pass 360.
  return SmoothDampValue(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

glm::quat QuaternionExtensions::SmoothDamp(const glm::quat& current, const glm::quat& target, glm::vec3& velocity,
                                           float smoothTime, float maxSpeed, float deltaTime) {
  const glm::vec3 from = platform::Transform::QuatToEuler(current);
  const glm::vec3 to = platform::Transform::QuatToEuler(target);
  const glm::vec3 damped(SmoothDampAngle(from.x, to.x, velocity.x, smoothTime, maxSpeed, deltaTime),
                         SmoothDampAngle(from.y, to.y, velocity.y, smoothTime, maxSpeed, deltaTime),
                         SmoothDampAngle(from.z, to.z, velocity.z, smoothTime, maxSpeed, deltaTime));
  return platform::Transform::EulerToQuat(damped);
}

}  // namespace Utility
