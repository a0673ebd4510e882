// SPDX-License-Identifier: MIT
// An RGBA colour with float channels, nominally 0..1 (tweens with an overshooting ease may pass
// beyond). The default colour is opaque white, the usual tint of an image.
#pragma once

namespace platform {

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

  static constexpr Color White() { return Color(1.f, 1.f, 1.f, 1.f); }
  static constexpr Color Black() { return Color(0.f, 0.f, 0.f, 1.f); }
  /// Transparent black.
  static constexpr Color Clear() { return Color(0.f, 0.f, 0.f, 0.f); }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
