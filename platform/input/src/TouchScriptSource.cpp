// SPDX-License-Identifier: MIT
#include "platform/TouchScriptSource.h"

#include "platform/Input.h"
#include "platform/Time.h"

namespace platform {
namespace {

// Real time accumulates frame lengths in floating point; a moment this close counts as reached.
constexpr double kTimeSlack = 1e-6;

void MirrorOnMouse(const InputEvent& e, std::vector<InputEvent>& out) {
  if (e.id != 0) return;
  out.push_back({InputEventKind::MouseMove, 0, e.position});
  if (e.kind == InputEventKind::FingerDown) out.push_back({InputEventKind::MouseDown, 0, e.position});
  if (e.kind == InputEventKind::FingerUp || e.kind == InputEventKind::FingerCancel)
    out.push_back({InputEventKind::MouseUp, 0, e.position});
}

}  // namespace

std::shared_ptr<TouchScriptSource> TouchScriptSource::Install(const std::filesystem::path& path) {
  auto source = std::make_shared<TouchScriptSource>(TouchScript::Load(path));
  Input::SetTouchSource(source);
  return source;
}

void TouchScriptSource::Collect(std::vector<InputEvent>& out) {
  const auto& steps = script_.Steps();
  const bool frames = script_.GetClock() == TouchScript::Clock::Frames;
  const double now = frames ? static_cast<double>(Time::FrameCount()) : Time::UnscaledTime() + kTimeSlack;
  while (next_ < steps.size() && steps[next_].moment <= now) {
    const InputEvent& e = steps[next_++].event;
    out.push_back(e);
    MirrorOnMouse(e, out);
  }
}

}  // namespace platform
