// SPDX-License-Identifier: MIT
// The desktop player's window: a portrait window whose left mouse button is the finger, whose
// focus and minimise are the application's focus and pause, and whose close button quits.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace app {

class DesktopWindow {
 public:
  /// Opens the window; false (with `error` set) when no display can be had.
  bool Open(const std::string& title, int width, int height, std::string& error);
  ~DesktopWindow();

  /// Pumps window events into the engine; false once the window asked to close.
  bool PumpEvents();
  /// Shows the frame that was drawn.
  void Present();
  /// Seconds since the previous call (clamped to 0.1 s so a stall does not jump the game).
  float FrameSeconds();

 private:
  struct Impl;
  Impl* impl_ = nullptr;
};

}  // namespace app
