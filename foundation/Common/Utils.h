// SPDX-License-Identifier: MIT
// A linear remap and a Bezier evaluator of any degree up to 11 over a binomial table.
#pragma once

#include <map>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Common {

class Utils {
 public:
  /// Row n holds the n + 1 binomial coefficients of Pascal's triangle; rows 0 to 11 once
  /// InitBezier has run, empty before.
  static std::map<int, std::vector<float>> binomicalCoefficients;

  /// (value - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin, not clamped.
  static float Map(float value, float oldMin, float oldMax, float newMin, float newMax);
  /// Fills the rows 0 to 11; rows already present are kept, so a second call changes nothing.
  static void InitBezier();
  /// The point of the Bezier curve through `points` at t (t above 1 counts as 1; no lower
  /// bound). No points give the zero vector. Throws std::logic_error when the table has no row
  /// for the curve (InitBezier not run, or more than 12 points).
  static glm::vec3 GetBezierPositionForTime(float t, std::span<const glm::vec3> points);
};

}  // namespace Common
