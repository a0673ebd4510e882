// SPDX-License-Identifier: MIT
#include "platform/TouchScriptSource.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace platform {
namespace {

// Real time accumulates frame lengths in floating point; a moment this close counts as reached.
constexpr double kTimeSlack = 1e-6;

// One resolver shared by all sources. As a function-local static it is constructed on first use,
// so it can be set before any source exists.
TouchScriptSource::NamedTargetResolver& Resolver() {
  static TouchScriptSource::NamedTargetResolver resolver;
  return resolver;
}

// A name as a log line shows it: control bytes become '?' so that the line stays one line.
std::string Printable(std::string_view name) {
  std::string out(name);
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  return out;
}

// Lets finger 0 act as the mouse as well. The move comes before the button event, so the pointer
// is in place when the button changes; a cancel releases the button just as an up does.
void MirrorOnMouse(const InputEvent& e, std::vector<InputEvent>& out) {
  if (e.id != 0) return;
  out.push_back({InputEventKind::MouseMove, 0, e.position});
  if (e.kind == InputEventKind::FingerDown) out.push_back({InputEventKind::MouseDown, 0, e.position});
  if (e.kind == InputEventKind::FingerUp || e.kind == InputEventKind::FingerCancel)
    out.push_back({InputEventKind::MouseUp, 0, e.position});
}

}  // namespace

std::shared_ptr<TouchScriptSource> TouchScriptSource::Install(const std::filesystem::path& path) {
  // Load throws on a bad script, so Input keeps the source it had unless the whole script was
  // accepted.
  auto source = std::make_shared<TouchScriptSource>(TouchScript::Load(path));
  Input::SetTouchSource(source);
  return source;
}

void TouchScriptSource::ScaleFrom(int width, int height) {
  if (width >= 1 && height >= 1) scriptScreen_ = {width, height};
}

glm::vec2 TouchScriptSource::ToScreen(glm::vec2 p) const {
  // A width below 1 means that no script screen size is set, and positions pass unchanged.
  if (scriptScreen_.x < 1) return p;
  // With a script size of 1000x800 and a screen of 500x400, (200, 400) becomes (100, 200).
  return {p.x * (static_cast<float>(Screen::Width()) / static_cast<float>(scriptScreen_.x)),
          p.y * (static_cast<float>(Screen::Height()) / static_cast<float>(scriptScreen_.y))};
}

void TouchScriptSource::SetNamedTargetResolver(NamedTargetResolver resolver) { Resolver() = std::move(resolver); }

std::optional<glm::vec2> TouchScriptSource::ResolveTap(const TouchScript::Step& step) {
  OpenTap& tap = openTaps_[static_cast<std::size_t>(step.event.id)];
  if (step.event.kind != InputEventKind::FingerDown) {  // the tap's up: where its down went
    // Copied out before the reset, which clears the finger's entry for its next tap.
    const auto at = tap.at;
    tap = {};
    return at;
  }
  const std::string& name = script_.Targets()[static_cast<std::size_t>(step.target)];
  std::string whyNot;
  std::optional<glm::vec2> at;
  if (const auto& resolver = Resolver())
    at = resolver(name, whyNot);
  else
    whyNot = "no interface is loaded";
  if (!at)
    Log::Warning("touch script line {}: tapui {}: no active, interactable interface object of that name{}", step.line,
                 Printable(name), whyNot.empty() ? std::string() : " (" + Printable(whyNot) + ")");
  // Stored even when nothing was found: an open tap without a position is what makes Collect drop
  // the finger's other events until the tap's up.
  tap = {true, at};
  return at;
}

void TouchScriptSource::Collect(std::vector<InputEvent>& out) {
  const auto& steps = script_.Steps();
  const bool frames = script_.GetClock() == TouchScript::Clock::Frames;
  const double now = frames ? static_cast<double>(Time::FrameCount()) : Time::UnscaledTime() + kTimeSlack;
  // Stops at the first step not yet due, which relies on the steps being sorted by moment. After a
  // long frame several steps can be due, and they all go out in this call, in order.
  while (next_ < steps.size() && steps[next_].moment <= now) {
    const TouchScript::Step& step = steps[next_++];
    InputEvent e = step.event;
    // Checked first because the id of such an event isn't a finger number and must not index
    // openTaps_.
    if (IsFingerless(e.kind)) {
      out.push_back(e);
      continue;
    }
    if (step.target >= 0) {
      const auto at = ResolveTap(step);
      // Covers both halves of a tap: the up gets back the empty position its down stored, so
      // neither is sent.
      if (!at) continue;
      // The resolver's position is used as it stands; only positions written in the script go
      // through ToScreen.
      e.position = *at;
    } else if (const OpenTap& tap = openTaps_[static_cast<std::size_t>(e.id)]; tap.open && !tap.at) {
      continue;  // the finger's tap was left out, and so is what it does until the tap's up
    } else {
      e.position = ToScreen(e.position);
    }
    out.push_back(e);
    MirrorOnMouse(e, out);
  }
}

}  // namespace platform
