// SPDX-License-Identifier: MIT
// A colour that is either constant or drawn anew, between two colours, for each particle.
#pragma once

#include "platform/Color.h"

namespace platform {

struct MinMaxGradient {
  Color colorMin = Color::White();
  Color colorMax = Color::White();

  constexpr MinMaxGradient() = default;
  // Implicit on purpose: a plain colour is a constant gradient.
  constexpr MinMaxGradient(const Color& color) : colorMin(color), colorMax(color) {}  // NOLINT
  constexpr MinMaxGradient(const Color& min, const Color& max) : colorMin(min), colorMax(max) {}

  /// `t` in 0..1 blends from colorMin to colorMax.
  constexpr Color Evaluate(float t) const {
    return {colorMin.r + (colorMax.r - colorMin.r) * t, colorMin.g + (colorMax.g - colorMin.g) * t,
            colorMin.b + (colorMax.b - colorMin.b) * t, colorMin.a + (colorMax.a - colorMin.a) * t};
  }
};

}  // namespace platform
