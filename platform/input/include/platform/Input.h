// SPDX-License-Identifier: MIT
// The frame's touches and mouse buttons, as a phone engine gives them. The state is made once
// per frame, first thing in the engine's Input phase, from the installed touch source; it stays
// the same for the rest of the frame. Main thread only.
//
// Touches are listed in the order their fingers went down; a touch that ended or was canceled
// is listed in that frame and gone the next. Each frame shows at most one change of phase per
// finger: a finger that goes down and up between two frames reports Began, then Ended in the
// next frame, so that no touch is lost. The same holds for a mouse button's down and up.
//
// The input state belongs to the current engine (made on first use, gone with the engine);
// without an engine there are no touches and no buttons.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/ITouchSource.h"
#include "platform/Touch.h"

namespace platform {

class Input {
 public:
  /// The order of the frame hook that makes the frame's state (before other Input hooks).
  static constexpr int kFrameHookOrder = -1000;

  static int TouchCount();
  /// The touch at `index` of this frame's list; throws std::out_of_range outside 0..TouchCount()-1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  /// Button held this frame (0 left, 1 right, 2 middle).
  static bool GetMouseButton(int button);
  /// Button went down this frame.
  static bool GetMouseButtonDown(int button);
  /// Button came up this frame.
  static bool GetMouseButtonUp(int button);
  /// Screen pixels, origin bottom-left; z is 0.
  static glm::vec3 MousePosition();

  /// The key went down this frame (a key held down does not repeat).
  static bool GetKeyDown(KeyCode key);

  /// Whether the finger (or -1, the mouse) is over an interface element, as the installed
  /// provider answers; false while none is installed.
  static bool IsPointerOverInterface(int fingerId);
  /// Installs the canvas's test (an empty function removes it). Needs an engine.
  static void SetPointerOverInterfaceProvider(std::function<bool(int fingerId)> provider);

  /// Makes `source` the current engine's touch source (null: none). Needs an engine.
  static void SetTouchSource(std::shared_ptr<ITouchSource> source);
  static std::shared_ptr<ITouchSource> TouchSource();
};

}  // namespace platform
