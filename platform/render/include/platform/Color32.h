// SPDX-License-Identifier: MIT
// An RGBA colour with one byte per channel: how a Texture2D stores its pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Color.h"

namespace platform {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}

  /// Each channel clamped to 0..1, then rounded to the nearest of 256 steps.
  static Color32 FromColor(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

  friend constexpr bool operator==(const Color32&, const Color32&) = default;

 private:
  static std::uint8_t Channel(float v) {
    if (!(v > 0.f)) return 0;  // negative and NaN
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.f) * 255.f));
  }
};

}  // namespace platform
