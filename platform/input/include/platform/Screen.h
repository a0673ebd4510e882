// SPDX-License-Identifier: MIT
// The screen the game draws on: its size in pixels and its pixel density. The window or the
// headless runner sets it; headless runs default to a portrait phone screen. Main thread only.
#pragma once

#include <glm/vec4.hpp>

namespace platform {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 420.f;

  static int Width();
  static int Height();
  /// Pixels per inch.
  static float Dpi();
  /// Sizes below one pixel are refused (the old size stays).
  static void SetResolution(int width, int height);
  /// Values that are not positive and finite are refused.
  static void SetDpi(float dpi);
  /// The part of the screen clear of notches and system bars, in pixels: (x, y, width, height)
  /// with the origin at the bottom-left. The whole screen unless a device says otherwise.
  static glm::vec4 SafeArea();
  /// A zero or negative size, or a value that is not finite, means the whole screen again.
  static void SetSafeArea(const glm::vec4& area);
  /// Back to the headless defaults.
  static void Reset();
};

}  // namespace platform
