// SPDX-License-Identifier: MIT
// One finger's state in a frame, as a phone engine reports it.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

enum class TouchPhase {
  Began,       // the finger touched the screen this frame
  Moved,       // it moved since the previous frame
  Stationary,  // it is down and did not move
  Ended,       // it was lifted this frame (the touch's last frame)
  Canceled,    // the system stopped tracking it (its last frame)
};

struct Touch {
  /// The finger's id: the same for every frame of one touch, reused by later touches.
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Screen pixels, origin at the bottom-left corner.
  glm::vec2 position{0.f};
  /// Pixels moved since the previous frame (zero in the Began frame).
  glm::vec2 deltaPosition{0.f};
  /// Real seconds since the touch's previous frame (zero in the Began frame).
  float deltaTime = 0.f;
  /// 1 for a first touch, 2 for a quick second tap at the same place, and so on.
  int tapCount = 1;
};

}  // namespace platform
