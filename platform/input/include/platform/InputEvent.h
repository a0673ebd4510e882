// SPDX-License-Identifier: MIT
// What a touch source reports between frames: fingers and mouse buttons going down, moving and
// coming up, and the few keys the game listens to going down. Positions are screen pixels with
// the origin at the bottom-left corner.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

/// AppPause and AppResume are the application leaving the screen and coming back (a phone's home
/// button; a touch script's pause and resume): no finger, no position.
enum class InputEventKind {
  FingerDown,
  FingerMove,
  FingerUp,
  FingerCancel,
  MouseDown,
  MouseUp,
  MouseMove,
  KeyDown,
  AppPause,
  AppResume
};

/// True for the events that belong to no finger and no mouse button: keys and the application's
/// pause and resume.
constexpr bool IsFingerless(InputEventKind kind) {
  return kind == InputEventKind::KeyDown || kind == InputEventKind::AppPause || kind == InputEventKind::AppResume;
}

/// The keys the game listens to: Escape is the phone's back action (the desktop's Escape key).
enum class KeyCode { Escape = 0 };

struct InputEvent {
  InputEventKind kind = InputEventKind::FingerDown;
  /// The finger id for finger events, the button (0 left, 1 right, 2 middle) for mouse buttons,
  /// the KeyCode for keys.
  int id = 0;
  glm::vec2 position{0.f};

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace platform
