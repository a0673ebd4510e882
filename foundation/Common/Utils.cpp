// SPDX-License-Identifier: MIT
#include "foundation/Common/Utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Common {

// Evaluates Bezier curves as weighted sums of their control points and, independently, remaps
// numbers between ranges. InitBezier has to fill this static table first, since the evaluator only
// reads it.
std::map<int, std::vector<float>> Utils::binomicalCoefficients;

// Mapping 5 from 0..10 to 0..100 gives 50. oldMin and oldMax must differ, as their difference is
// the divisor.
float Utils::Map(float value, float oldMin, float oldMax, float newMin, float newMax) {
  return (value - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
}

void Utils::InitBezier() {
  constexpr int kRows = 12;
  std::vector<float> row{1.f};
  for (int n = 0; n < kRows; ++n) {
    binomicalCoefficients.try_emplace(n, row);
    std::vector<float> next(row.size() + 1, 1.f);
    // The ends stay 1 and each inner entry adds two neighbours of the row above: 1 3 3 1 becomes 1
    // 4 6 4 1.
    for (std::size_t k = 1; k < row.size(); ++k) next[k] = row[k - 1] + row[k];
    row = std::move(next);
  }
}

glm::vec3 Utils::GetBezierPositionForTime(float t, std::span<const glm::vec3> points) {
  glm::vec3 result(0.f);
  const int n = static_cast<int>(points.size());
  if (n == 0) return result;
  // Three points use row 2, which is 1 2 1; at t 0.5 the weights are 0.25, 0.5 and 0.25.
  const auto row = binomicalCoefficients.find(n - 1);
  if (row == binomicalCoefficients.end())
    throw std::logic_error(fmt::format(
        "No binomial row for a Bezier curve of {} points: the table serves up to 12 points once InitBezier has run",
        n));
  const float s = std::min(t, 1.f);
  const float u = 1.f - s;
  for (int i = 0; i < n; ++i) {
    // std::pow(0, 0) is 1, so the curve's ends are exact.
    const float weight = std::pow(s, static_cast<float>(i)) *
                         (std::pow(u, static_cast<float>(n - 1 - i)) * row->second[static_cast<std::size_t>(i)]);
    result += points[static_cast<std::size_t>(i)] * weight;
  }
  return result;
}

}  // namespace Common
