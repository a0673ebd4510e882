// SPDX-License-Identifier: MIT
// A touch script (--touch-script FILE) as the headless runner reads it and replays it as the
// finger: a bad script must be refused with its bad lines; a good one is replayed through the
// engine's input, and every event due by the last frame stepped must have been handed over.
// Taps of named interface objects (tapui) meet a resolver that finds some names and not others.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"

namespace {

// Frames replayed per script, at 60 per second: enough for every action to show.
constexpr int kMaxFrames = 240;
constexpr float kFrame = 1.f / 60.f;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  // Names of an even length are found, at a point that depends on the name; the others are not.
  platform::TouchScriptSource::SetNamedTargetResolver(
      [](std::string_view name, std::string& whyNot) -> std::optional<glm::vec2> {
        if (name.size() % 2 != 0) {
          whyNot = "odd";
          return std::nullopt;
        }
        return glm::vec2(static_cast<float>(name.size()), static_cast<float>(name.front()));
      });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<platform::TouchScript> script;
  try {
    script = platform::TouchScript::Parse(fuzz::Text(data, size), "fuzz");
  } catch (const platform::TouchScriptError& e) {
    if (e.Errors().empty()) fuzz::Fail("a refused touch script names no bad line");
    return 0;
  }
  const bool byFrames = script->GetClock() == platform::TouchScript::Clock::Frames;
  const double last = script->Steps().empty() ? 0.0 : script->Steps().back().moment;

  platform::Engine engine;
  auto source = std::make_shared<platform::TouchScriptSource>(std::move(*script));
  platform::Input::SetTouchSource(source);
  int frames = 0;
  for (; frames < kMaxFrames && !source->Finished(); ++frames) {
    engine.Step(kFrame);
    for (int i = 0; i < platform::Input::TouchCount(); ++i) static_cast<void>(platform::Input::GetTouch(i));
  }
  if (byFrames && last <= kMaxFrames && !source->Finished())
    fuzz::Fail("a frame-timed touch script was not replayed by its last frame");
  return 0;
}
