// SPDX-License-Identifier: MIT
// The current engine's input state, rebuilt once per frame from the touch source.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ITouchSource.h"
#include "platform/InputEvent.h"
#include "platform/Touch.h"

namespace platform {

class InputSystem {
 public:
  static constexpr int kMouseButtons = 3;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Escape) + 1;

  /// The current engine's state, made on first use (there must be an engine).
  static InputSystem& Current();
  /// The current engine's state if it was made, else null.
  static InputSystem* Find();

  ~InputSystem();

  void SetSource(std::shared_ptr<ITouchSource> source) { source_ = std::move(source); }
  const std::shared_ptr<ITouchSource>& Source() const { return source_; }
  void SetOverInterface(std::function<bool(int)> provider) { overInterface_ = std::move(provider); }
  bool OverInterface(int fingerId) const { return overInterface_ && overInterface_(fingerId); }

  const std::vector<Touch>& Touches() const { return touches_; }
  bool Held(int button) const { return Valid(button) && mouse_[button].held; }
  bool Down(int button) const { return Valid(button) && mouse_[button].down; }
  bool Up(int button) const { return Valid(button) && mouse_[button].up; }
  glm::vec2 MousePosition() const { return mousePosition_; }
  bool KeyDown(KeyCode key) const {
    const auto k = static_cast<std::size_t>(key);
    return k < keysDown_.size() && keysDown_[k];
  }

  /// Makes this frame's state: the frame hook.
  void Update();

 private:
  InputSystem() = default;
  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }

  struct Finger {
    Touch touch;
    glm::vec2 frameStart{0.f};  // position at the start of this frame
    glm::vec2 began{0.f};       // position where the touch began
    bool changed = false;       // began, ended or was canceled this frame
  };
  struct Button {
    bool held = false, down = false, up = false;
  };
  struct LastTap {
    double endTime = 0.0;
    glm::vec2 position{0.f};
    int count = 0;
  };

  // Each returns false when the event must wait for the next frame.
  bool ApplyFinger(const InputEvent& e, double now);
  bool ApplyMouse(const InputEvent& e);
  Finger* FindFinger(int id);
  int TapCount(int fingerId, glm::vec2 position, double now) const;

  std::shared_ptr<ITouchSource> source_;
  std::function<bool(int)> overInterface_;
  std::vector<Finger> fingers_;  // in the order they went down
  std::vector<Touch> touches_;
  std::vector<InputEvent> waiting_;  // events held back for the next frame, oldest first
  std::array<Button, kMouseButtons> mouse_{};
  std::array<bool, kKeys> keysDown_{};
  glm::vec2 mousePosition_{0.f};
  std::map<int, LastTap> lastTaps_;
};

}  // namespace platform
