// SPDX-License-Identifier: MIT
// The classic easing curves (Penner's equations, in the forms published at easings.net), computed
// in double precision. The table is indexed by Ease; the ends are fixed by EvaluateEase.
#include "platform/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Maps linear progress to eased progress through a table of plain function pointers. EvaluateEase
// settles progress outside the open range 0 to 1 and unknown Ease values first, so a curve is only
// called with t strictly between 0 and 1 and needs no end handling of its own. EaseName uses the
// same index into a second table, so both tables must follow the order of the Ease enumerators.
// Nothing here keeps state between calls.
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // overshoot of the Back curves (about 10%)
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2.0 * kPi / 3.0;  // period 0.3
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// Multiplies step by step, so a negative base keeps its sign for odd n, which the Back curves need
// for t - 1. An n of 0 gives 1.
double Pow(double x, int n) {
  double r = 1.0;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
double InPow(double t, int n) { return Pow(t, n); }
double OutPow(double t, int n) { return 1.0 - Pow(1.0 - t, n); }
double InOutPow(double t, int n) { return t < 0.5 ? Pow(2.0, n - 1) * Pow(t, n) : 1.0 - Pow(-2.0 * t + 2.0, n) / 2.0; }

double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    // Centres t on this arc's lowest point, where the value is 0.75. At the arc's start and end
    // the offset is 0.5 / 2.75, which adds 0.25 and brings the value back to 1, so neighbouring
    // arcs join without a jump.
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

using Curve = double (*)(double);

// Entries must stay in Ease order. A list shorter than EaseCount would still compile and leave
// null pointers at the end.
constexpr std::array<Curve, EaseCount> kCurves = {
    [](double t) { return t; },
    [](double t) { return 1.0 - std::cos(t * kPi / 2.0); },
    [](double t) { return std::sin(t * kPi / 2.0); },
    [](double t) { return -(std::cos(kPi * t) - 1.0) / 2.0; },
    [](double t) { return InPow(t, 2); },
    [](double t) { return OutPow(t, 2); },
    [](double t) { return InOutPow(t, 2); },
    [](double t) { return InPow(t, 3); },
    [](double t) { return OutPow(t, 3); },
    [](double t) { return InOutPow(t, 3); },
    [](double t) { return InPow(t, 4); },
    [](double t) { return OutPow(t, 4); },
    [](double t) { return InOutPow(t, 4); },
    [](double t) { return InPow(t, 5); },
    [](double t) { return OutPow(t, 5); },
    [](double t) { return InOutPow(t, 5); },
    [](double t) { return std::pow(2.0, 10.0 * t - 10.0); },
    [](double t) { return 1.0 - std::pow(2.0, -10.0 * t); },
    [](double t) {
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    },
    [](double t) { return 1.0 - std::sqrt(1.0 - t * t); },
    [](double t) { return std::sqrt(1.0 - (t - 1.0) * (t - 1.0)); },
    [](double t) {
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
    },
    [](double t) { return (kBack + 1.0) * t * t * t - kBack * t * t; },
    [](double t) { return 1.0 + (kBack + 1.0) * Pow(t - 1.0, 3) + kBack * Pow(t - 1.0, 2); },
    [](double t) {
      return t < 0.5 ? (4.0 * t * t * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                     : (Pow(2.0 * t - 2.0, 2) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) + 2.0) / 2.0;
    },
    [](double t) { return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElastic); },
    [](double t) { return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * kElastic) + 1.0; },
    [](double t) {
      // Both halves give 0.5 at t = 0.5: the sine's argument is -1.125 * kElasticInOut, a quarter
      // period, so the sine is -1.
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOut)) / 2.0
                     : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOut)) / 2.0 + 1.0;
    },
    [](double t) { return 1.0 - OutBounce(1.0 - t); },
    [](double t) { return OutBounce(t); },
    [](double t) { return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0; },
};

constexpr std::array<std::string_view, EaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also NaN
  if (t >= 1.f) return 1.f;
  const auto index = static_cast<std::size_t>(ease);
  // An unknown value plays as linear. The cast to an unsigned type makes a negative value huge, so
  // one upper bound is enough.
  if (index >= kCurves.size()) return t;
  return static_cast<float>(kCurves[index](t));
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

}  // namespace platform
