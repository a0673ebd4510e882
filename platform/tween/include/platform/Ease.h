// SPDX-License-Identifier: MIT
// Easing curves. One table holds the classic curves; each maps progress 0..1 to an eased value
// that is exactly 0 at 0 and exactly 1 at 1 (Back and Elastic overshoot in between, Bounce stays
// inside). A tween may use a custom curve instead: any function of progress, for example an
// animation curve's Evaluate (a custom curve's ends are its own).
#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Number of curves in the table (Ease values run from 0 to EaseCount - 1).
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// A custom curve: progress in, eased value out.
using EaseFunction = std::function<float(float)>;

/// The eased value of `ease` at progress t; t is clamped to 0..1.
float EvaluateEase(Ease ease, float t);
/// The curve's name as written in the enumeration ("OutQuad").
std::string_view EaseName(Ease ease);

}  // namespace platform
