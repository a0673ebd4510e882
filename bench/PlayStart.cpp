// SPDX-License-Identifier: MIT
#include "PlayStart.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "startup/Core/Startup/GameStartup.h"

namespace bench {

bool BootToTheMainScreen(platform::Engine& engine, int levelIndex) {
  platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "bench"));
  Core::Startup::StartGame();
  // The limit of 900 frames at 1/60 s is fifteen game seconds.
  if (!engine.RunUntil([] { return platform::SceneManager::GetSceneByName("Level_1") != nullptr; }, 900, kFrame))
    return false;
  engine.RunFrames(90, kFrame);  // the main screen's show and the loading bar's end
  // Row 0 is Level_1, which the start-up has already opened, so no load is requested.
  if (levelIndex == 0) return true;
  auto& bus = platform::ProjectContext::Instance()->Container().Resolve<platform::SignalBus>();
  // Rows count from 0 and scene names from 1: row 3 waits for Level_4.
  const std::string scene = fmt::format("Level_{}", levelIndex + 1);
  bus.Fire(Signals::LoadLevelSignal{.LevelIndex = levelIndex});
  if (!engine.RunUntil([&] { return platform::SceneManager::GetSceneByName(scene) != nullptr; }, 900, kFrame))
    return false;
  engine.RunFrames(30, kFrame);
  return true;
}

// Offsets become absolute frame numbers, as the script wants them: at frame count 1000, an offset
// of 2 with "tap 0 540 960" gives "frame 1002 tap 0 540 960". An offset larger than frames is not
// reached during this call.
void RunTouchScript(platform::Engine& engine, const std::vector<TouchLine>& lines, int frames) {
  const auto now = platform::Time::FrameCount();
  std::string script;
  for (const auto& [after, action] : lines) script += fmt::format("frame {} {}\n", now + after, action);
  platform::Input::SetTouchSource(
      std::make_shared<platform::TouchScriptSource>(platform::TouchScript::Parse(script, "bench")));
  engine.RunFrames(frames, kFrame);
}

bool BootAndStartThePlay(platform::Engine& engine, int levelIndex) {
  if (!BootToTheMainScreen(engine, levelIndex)) return false;
  auto& bus = platform::ProjectContext::Instance()->Container().Resolve<platform::SignalBus>();
  bool started = false;
  // Subscribed only after the main screen is up and before the tap, so the flag tells whether a
  // StartGameSignal followed the boot. The handler refers to the local flag, which is declared
  // first and outlives it.
  auto start = bus.SubscribeScoped<Signals::StartGameSignal>([&](const Signals::StartGameSignal&) { started = true; });
  // The tap comes two frames from now, and the rest of the 30 frames leave time for the signal to
  // arrive.
  RunTouchScript(engine, {{2, "tap 0 540 960"}}, 30);
  return started;
}

}  // namespace bench
