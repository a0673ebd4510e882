// SPDX-License-Identifier: MIT
// Touches from the desktop window's SDL events. The left mouse button is finger 0 (and the mouse's
// button 0); the right and middle buttons are mouse buttons 1 and 2; touch-screen fingers get the
// lowest finger ids that are free. A device finger id that goes down again without having been
// lifted cancels its earlier touch and starts a new one. Window coordinates (origin top-left)
// become screen pixels (origin bottom-left), scaled from the window's size to Screen's size.
//
// The window hands every event to HandleEvent on the main thread between frames; the events are
// handed on at the next frame.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ITouchSource.h"

union SDL_Event;

namespace platform {

class SdlTouchSource : public ITouchSource {
 public:
  /// The window's size in window coordinates (SDL_GetWindowSize).
  SdlTouchSource(int windowWidth, int windowHeight);

  /// Takes the events it knows (mouse buttons and motion, fingers, the window's size changes);
  /// true when it used the event.
  bool HandleEvent(const SDL_Event& event);
  void SetWindowSize(int width, int height);

  void Collect(std::vector<InputEvent>& out) override;

 private:
  glm::vec2 FromWindow(float x, float y) const;
  glm::vec2 FromNormalized(float x, float y) const;
  int FingerFor(std::int64_t sdlFinger) const;
  int FreeFinger() const;

  struct TrackedFinger {
    std::int64_t sdlId;
    int fingerId;
  };
  int windowWidth_;
  int windowHeight_;
  bool leftHeld_ = false;
  std::vector<TrackedFinger> fingers_;
  std::vector<InputEvent> queue_;
};

}  // namespace platform
