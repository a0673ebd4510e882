// SPDX-License-Identifier: MIT
// Touches from the desktop window's SDL events. The left mouse button is finger 0 (and the mouse's
// button 0); the right and middle buttons are mouse buttons 1 and 2; touch-screen fingers get the
// lowest finger ids that are free. A device finger id that goes down again without having been
// lifted cancels its earlier touch and starts a new one. Escape (and the back key) go down as
// KeyCode::Escape.
//
// Window coordinates (origin top-left, in points) become screen pixels (origin bottom-left)
// through the window's viewport: points to drawable pixels, then the screen's rectangle in the
// drawable scaled to Screen's size. A button or a finger that goes down outside that rectangle
// (on the bars around a letterboxed screen) is ignored; one that went down inside and moves or
// comes up outside it is clamped to the screen's edge.
//
// The window hands every event to HandleEvent on the main thread between frames; the events are
// handed on at the next frame.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ITouchSource.h"
#include "platform/Letterbox.h"

union SDL_Event;

namespace platform {

class SdlTouchSource : public ITouchSource {
 public:
  /// The window's size in window coordinates (SDL_GetWindowSize); the screen stretches over it.
  SdlTouchSource(int windowWidth, int windowHeight);

  /// Takes the events it knows (mouse buttons and motion, fingers, Escape, and while the screen
  /// stretches over the window its size changes); true when it used the event.
  bool HandleEvent(const SDL_Event& event);
  /// The screen stretches over a window of this size (one drawable pixel per point).
  void SetWindowSize(int width, int height);
  /// Where the window shows the screen; from then on the window also tells it of size changes
  /// (its size events are left to the window).
  void SetViewport(const WindowViewport& viewport);
  const WindowViewport& Viewport() const { return viewport_; }

  /// A point in window coordinates as screen pixels; `inside` says whether it lies on the
  /// screen's rectangle (outside, the point is clamped to the screen's edge).
  glm::vec2 FromWindow(float x, float y, bool& inside) const;

  void Collect(std::vector<InputEvent>& out) override;

 private:
  glm::vec2 FromNormalized(float x, float y, bool& inside) const;
  glm::vec2 FromDrawable(float x, float y, bool& inside) const;
  int FingerFor(std::int64_t sdlFinger) const;
  int FreeFinger() const;

  struct TrackedFinger {
    std::int64_t sdlId;
    int fingerId;
  };
  WindowViewport viewport_;
  bool followsWindowSize_ = true;
  bool leftHeld_ = false;
  std::vector<TrackedFinger> fingers_;
  std::vector<InputEvent> queue_;
};

}  // namespace platform
