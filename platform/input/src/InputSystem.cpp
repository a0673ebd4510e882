// SPDX-License-Identifier: MIT
#include "InputSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace platform {
namespace {

InputSystem* g_input = nullptr;

// A second touch counts as a repeated tap when it begins this soon after the previous tap
// ended, this close to it (a quarter of an inch).
constexpr double kMultiTapSeconds = 0.5;
float MultiTapPixels() { return Screen::Dpi() * 0.25f; }

constexpr int kMouseKey = -1;  // the key under which mouse events wait, apart from fingers

int KeyOf(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp:
    case InputEventKind::MouseMove:
      return kMouseKey;
    default:
      return e.id;
  }
}

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// The application leaves the screen as a phone's does (focus lost, then paused) or comes back
// (un-paused, then focused). A state it is already in is not raised again.
void SetApplicationAway(bool away) {
  Engine& engine = Engine::Current();
  if (away) {
    if (Application::HasFocus()) engine.SetApplicationFocus(false);
    if (!Application::IsPaused()) engine.SetApplicationPause(true);
  } else {
    if (Application::IsPaused()) engine.SetApplicationPause(false);
    if (!Application::HasFocus()) engine.SetApplicationFocus(true);
  }
}

}  // namespace

InputSystem& InputSystem::Current() {
  Engine& engine = Engine::Current();
  if (g_input) return *g_input;
  // The engine's hooks own the state, so it goes when the engine clears its hooks.
  std::shared_ptr<InputSystem> input(new InputSystem());
  engine.AddFrameHook(
      FramePhase::Input, [input] { input->Update(); }, Input::kFrameHookOrder);
  g_input = input.get();
  return *g_input;
}

InputSystem* InputSystem::Find() { return Engine::Exists() ? g_input : nullptr; }

InputSystem::~InputSystem() {
  if (g_input == this) g_input = nullptr;
}

InputSystem::Finger* InputSystem::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

int InputSystem::TapCount(int fingerId, glm::vec2 position, double now) const {
  const auto it = lastTaps_.find(fingerId);
  if (it == lastTaps_.end()) return 1;
  const LastTap& last = it->second;
  if (now - last.endTime > kMultiTapSeconds || glm::distance(last.position, position) > MultiTapPixels()) return 1;
  return last.count + 1;
}

bool InputSystem::ApplyFinger(const InputEvent& e, double now) {
  Finger* f = FindFinger(e.id);
  switch (e.kind) {
    case InputEventKind::FingerDown:
      if (f && IsOver(f->touch.phase)) return false;  // lifted this frame: the new touch starts next frame
      if (f) {
        f->touch.position = e.position;  // a second down of a finger that is down is a move
        return true;
      }
      {
        Finger added;
        added.touch.fingerId = e.id;
        added.touch.phase = TouchPhase::Began;
        added.touch.position = e.position;
        added.touch.tapCount = TapCount(e.id, e.position, now);
        added.frameStart = e.position;
        added.began = e.position;
        added.changed = true;
        fingers_.push_back(added);
      }
      return true;
    case InputEventKind::FingerMove:
      if (f && !IsOver(f->touch.phase)) f->touch.position = e.position;
      return true;
    case InputEventKind::FingerUp:
    case InputEventKind::FingerCancel:
      if (!f || IsOver(f->touch.phase)) return true;
      if (f->touch.phase == TouchPhase::Began && f->changed) return false;  // show Began for one frame first
      f->touch.phase = e.kind == InputEventKind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      f->touch.position = e.position;
      f->changed = true;
      return true;
    default:
      return true;
  }
}

bool InputSystem::ApplyMouse(const InputEvent& e) {
  if (e.kind == InputEventKind::MouseMove) {
    mousePosition_ = e.position;
    return true;
  }
  if (!Valid(e.id)) return true;
  Button& b = mouse_[e.id];
  if (e.kind == InputEventKind::MouseDown) {
    if (b.held) return true;
    if (b.up) return false;
    b.held = b.down = true;
  } else {
    if (!b.held) return true;
    if (b.down) return false;
    b.held = false;
    b.up = true;
  }
  mousePosition_ = e.position;
  return true;
}

void InputSystem::Update() {
  const double now = Time::UnscaledTime();
  const float dt = Time::UnscaledDeltaTime();

  // Touches that ended last frame are gone; the others start the frame where they were.
  std::erase_if(fingers_, [](const Finger& f) { return IsOver(f.touch.phase); });
  for (auto& f : fingers_) {
    f.frameStart = f.touch.position;
    f.changed = false;
  }
  for (auto& b : mouse_) b.down = b.up = false;
  keysDown_.fill(false);

  std::vector<InputEvent> events;
  events.swap(waiting_);
  if (source_) source_->Collect(events);

  // Once an event of a finger (or of the mouse) waits, its later events wait behind it.
  std::vector<int> blocked;
  for (const InputEvent& e : events) {
    if (e.kind == InputEventKind::KeyDown) {  // keys wait for nothing: a second press in one frame is one press
      if (const auto k = static_cast<std::size_t>(e.id); k < keysDown_.size()) keysDown_[k] = true;
      continue;
    }
    if (e.kind == InputEventKind::AppPause || e.kind == InputEventKind::AppResume) {
      SetApplicationAway(e.kind == InputEventKind::AppPause);
      continue;
    }
    const int key = KeyOf(e);
    bool applied = false;
    if (std::find(blocked.begin(), blocked.end(), key) == blocked.end())
      applied = key == kMouseKey ? ApplyMouse(e) : ApplyFinger(e, now);
    if (!applied) {
      if (std::find(blocked.begin(), blocked.end(), key) == blocked.end()) blocked.push_back(key);
      waiting_.push_back(e);
    }
  }

  touches_.clear();
  for (auto& f : fingers_) {
    Touch& t = f.touch;
    if (t.phase == TouchPhase::Began && f.changed) {
      t.deltaPosition = glm::vec2(0.f);
      t.deltaTime = 0.f;
    } else {
      t.deltaPosition = t.position - f.frameStart;
      t.deltaTime = dt;
      if (!f.changed) t.phase = t.deltaPosition != glm::vec2(0.f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    if (t.phase == TouchPhase::Ended) {
      if (glm::distance(t.position, f.began) <= MultiTapPixels())
        lastTaps_[t.fingerId] = LastTap{now, t.position, t.tapCount};
      else
        lastTaps_.erase(t.fingerId);
    }
    touches_.push_back(t);
  }
}

}  // namespace platform
