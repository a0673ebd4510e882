// SPDX-License-Identifier: MIT
// A value that is either constant or drawn anew, uniformly between two constants, for each
// particle (start lifetime, speed, size, emission rate).
#pragma once

namespace platform {

struct MinMaxCurve {
  float constantMin = 0.f;
  float constantMax = 0.f;

  constexpr MinMaxCurve() = default;
  // Implicit on purpose: a plain number is a constant curve.
  constexpr MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT
  constexpr MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}

  /// `t` in 0..1 picks the value between the two constants.
  constexpr float Evaluate(float t) const { return constantMin + (constantMax - constantMin) * t; }
  constexpr float Max() const { return constantMax > constantMin ? constantMax : constantMin; }
};

}  // namespace platform
