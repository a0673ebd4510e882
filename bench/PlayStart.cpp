// SPDX-License-Identifier: MIT
#include "PlayStart.h"

#include <memory>
#include <string>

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

bool BootAndStartThePlay(platform::Engine& engine, int levelIndex) {
  platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "bench"));
  Core::Startup::StartGame();
  if (!engine.RunUntil([] { return platform::SceneManager::GetSceneByName("Level_1") != nullptr; }, 900, kFrame))
    return false;
  engine.RunFrames(90, kFrame);  // the main screen's show and the loading bar's end
  auto& bus = platform::ProjectContext::Instance()->Container().Resolve<platform::SignalBus>();
  if (levelIndex != 0) {
    const std::string scene = fmt::format("Level_{}", levelIndex + 1);
    bus.Fire(Signals::LoadLevelSignal{.LevelIndex = levelIndex});
    if (!engine.RunUntil([&] { return platform::SceneManager::GetSceneByName(scene) != nullptr; }, 900, kFrame))
      return false;
    engine.RunFrames(30, kFrame);
  }
  bool started = false;
  auto start = bus.SubscribeScoped<Signals::StartGameSignal>([&](const Signals::StartGameSignal&) { started = true; });
  const auto tapAt = platform::Time::FrameCount() + 2;
  platform::Input::SetTouchSource(std::make_shared<platform::TouchScriptSource>(
      platform::TouchScript::Parse(fmt::format("frame {} tap 0 540 960\n", tapAt), "bench")));
  engine.RunFrames(30, kFrame);
  return started;
}

}  // namespace bench
