// SPDX-License-Identifier: MIT
// How a desktop window shows the game's phone-shaped screen: the largest rectangle of the
// screen's aspect that fits the window's drawable, centred, with bars on the sides left over.
#pragma once

namespace platform {

/// A rectangle of whole pixels: its lower-left corner and its size.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The largest rectangle of aspect `aspectWidth`:`aspectHeight` (rounded down to whole pixels)
/// that fits a drawable of `width` x `height` pixels, centred in it (an odd pixel left over goes
/// to the right and top bars). At least one pixel each way; a drawable or an aspect without a
/// positive size gives the whole drawable (at least one pixel).
PixelRect FitAspect(int width, int height, int aspectWidth, int aspectHeight);

/// Where a window shows the screen: the window's size in window coordinates (points, as its
/// mouse events come), its drawable's size in pixels (larger on a high-density display), and
/// the screen's rectangle in drawable pixels (origin lower-left).
struct WindowViewport {
  int windowWidth = 1;
  int windowHeight = 1;
  int drawableWidth = 1;
  int drawableHeight = 1;
  PixelRect screen{0, 0, 1, 1};

  /// A viewport whose screen stretches over the whole window, one drawable pixel per point.
  static WindowViewport Stretched(int windowWidth, int windowHeight);
  /// The screen letterboxed at `aspectWidth`:`aspectHeight` in the drawable (FitAspect).
  static WindowViewport Letterboxed(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                                    int aspectWidth, int aspectHeight);

  friend bool operator==(const WindowViewport&, const WindowViewport&) = default;
};

}  // namespace platform
