// SPDX-License-Identifier: MIT
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Stores a scalar curve as keys sorted by time and evaluates it by cubic Hermite interpolation.
// SetKeys and AddKey keep the order defined here, which looks at times alone, so keys sharing a
// time stay in the order they came. Evaluate depends on that sorting: it folds a time outside the
// keys into their range by the wrap mode of that side, finds the segment by binary search and
// blends its two keys' values and slopes.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// The Hermite segment from a to b at time t (a.time <= t <= b.time).
float Segment(const Keyframe& a, const Keyframe& b, float t) {
  const float dt = b.time - a.time;
  if (dt <= 0.f) return b.value;
  // An infinite slope would turn the sum below into infinity or NaN, so it marks a step: a's value
  // holds until b's time.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // a stepped segment
  const float s = (t - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per time unit while s runs from 0 to 1, hence the factor dt. Halfway
  // between values 0 and 10 with flat tangents, h00 and h01 are both 0.5 and the result is 5.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Brings t into [start, end] by the wrap mode of the side it lies on.
float Wrap(float t, float start, float end, CurveWrapMode mode) {
  const float range = end - start;
  if (!std::isfinite(t)) return std::clamp(t, start, end);
  switch (mode) {
    case CurveWrapMode::Clamp:
      return std::clamp(t, start, end);
    case CurveWrapMode::Loop: {
      float offset = std::fmod(t - start, range);
      if (offset < 0.f) offset += range;
      return start + offset;
    }
    case CurveWrapMode::PingPong: {
      // One cycle there and back is two ranges long. Over keys from 0 to 2, t = 3 gives offset 3,
      // which mirrors to 2 - (3 - 2) = 1.
      float offset = std::fmod(t - start, 2.f * range);
      if (offset < 0.f) offset += 2.f * range;
      return offset <= range ? start + offset : end - (offset - range);
    }
  }
  return std::clamp(t, start, end);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve{{t0, v, 0.f, 0.f}, {t1, v, 0.f, 0.f}};
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
  keys_ = std::move(keys);
}

std::size_t AnimationCurve::AddKey(Keyframe key) {
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  const auto inserted = keys_.insert(at, key);
  return static_cast<std::size_t>(inserted - keys_.begin());
}

bool AnimationCurve::RemoveKey(std::size_t index) {
  if (index >= keys_.size()) return false;
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  // Keys that all share one time leave no range to wrap into or divide by, so the curve is a step
  // from the first value to the last.
  if (keys_.size() == 1 || !(last.time > first.time)) return t < last.time ? first.value : last.value;
  if (std::isnan(t)) return first.value;
  if (t < first.time) t = Wrap(t, first.time, last.time, preWrapMode_);
  if (t > last.time) t = Wrap(t, first.time, last.time, postWrapMode_);
  if (t <= first.time) return first.value;
  if (t >= last.time) return last.value;
  // The segment whose end key is the first key later than t.
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
  return Segment(*(next - 1), *next, t);
}

}  // namespace platform
