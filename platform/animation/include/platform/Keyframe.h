// SPDX-License-Identifier: MIT
// One key of an animation curve: a value at a time, with the slopes the curve leaves it with
// (outTangent, towards the next key) and arrives at it with (inTangent, from the previous key).
#pragma once

namespace platform {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  /// Slope in value units per time unit; an infinite slope holds the previous key's value.
  float inTangent = 0.f;
  float outTangent = 0.f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace platform
