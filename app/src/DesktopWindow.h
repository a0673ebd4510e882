// SPDX-License-Identifier: MIT
// The desktop player's window: a resizable portrait window drawn with OpenGL, in which the
// game's phone-shaped screen (9:16) is the largest such rectangle that fits, centred, with black
// bars around it. The left mouse button is the finger (presses on the bars are ignored), Escape
// is the back action, focus and minimise are the application's focus and pause, and the close
// button quits. Frames wait for vertical sync and are capped at the target frame rate.
#pragma once

#include <memory>
#include <string>

namespace platform {
class Engine;
}

namespace app {

/// The phone's aspect the window keeps.
inline constexpr int kPhoneAspectWidth = 9;
inline constexpr int kPhoneAspectHeight = 16;

/// Makes the game's screen `width` x `height` pixels, its density scaled with its width from the
/// headless phone screen's, so that lengths the game measures in inches keep their share of it.
void SetGameScreen(int width, int height);

/// Relays one of the window's SDL_WINDOWEVENT_* codes to the engine, as a phone's system does:
/// focus gained or lost as the application's focus; minimised as losing focus (when it still
/// had it: that is what writes the saves) and then pause; restored as the end of the pause.
/// A notice that changes nothing (a focus loss after the minimise, the restore of a maximised
/// window that was never paused) is not relayed again.
void RelayWindowEvent(platform::Engine& engine, int windowEvent);

class DesktopWindow {
 public:
  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  /// Opens the window of `width` x `height` points with its OpenGL context and makes the OpenGL
  /// backend the current engine's renderer; false (with `error` set) when no display or no
  /// context can be had.
  bool Open(const std::string& title, int width, int height, std::string& error);

  /// Pumps window events into the engine; false once the window asked to close.
  bool PumpEvents();
  /// Shows the frame that was drawn, then waits out the rest of the frame at the target rate.
  void Present();
  /// Seconds since the previous call (clamped to 0.1 s so a stall does not jump the game).
  float FrameSeconds();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
