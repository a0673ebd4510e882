// SPDX-License-Identifier: MIT
// A curve of keys over time. Between two keys it is the cubic Hermite spline through their values
// with the first key's outTangent and the second key's inTangent; before the first key and after
// the last it follows the wrap modes (Clamp by default: the end key's value). A plain value type:
// the keys, kept sorted by time, and the two wrap modes.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/Keyframe.h"

namespace platform {

enum class CurveWrapMode {
  Clamp,     // hold the end key's value
  Loop,      // repeat the keys' time range
  PingPong,  // repeat it forwards and backwards in turn
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line through (t0, v0) and (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// From (t0, v0) to (t1, v1) with flat ends (both tangents 0).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// The value v from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float v);

  /// The curve's value at time t; 0 with no keys, the key's value with one.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  /// Replaces the keys; they are sorted by time (keys of equal time keep their order).
  void SetKeys(std::vector<Keyframe> keys);
  /// Adds a key in time order and returns its index.
  std::size_t AddKey(Keyframe key);
  std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
  /// Removes the key at index; false when there is none.
  bool RemoveKey(std::size_t index);
  std::size_t Length() const { return keys_.size(); }
  const Keyframe& operator[](std::size_t index) const { return keys_.at(index); }

  CurveWrapMode PreWrapMode() const { return preWrapMode_; }
  void SetPreWrapMode(CurveWrapMode mode) { preWrapMode_ = mode; }
  CurveWrapMode PostWrapMode() const { return postWrapMode_; }
  void SetPostWrapMode(CurveWrapMode mode) { postWrapMode_ = mode; }

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  std::vector<Keyframe> keys_;
  CurveWrapMode preWrapMode_ = CurveWrapMode::Clamp;
  CurveWrapMode postWrapMode_ = CurveWrapMode::Clamp;
};

}  // namespace platform
