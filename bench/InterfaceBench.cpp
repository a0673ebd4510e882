// SPDX-License-Identifier: MIT
// A frame of play with the interface scene over the level (canvas layout, event system, window
// and element tweens) against the same frame with the interface scene unloaded: the interface
// should add no more than a tenth to the level's frame. The play is started by a tap on the
// main screen, as a person starts it; both runs then step the same ten seconds of the level.
// Two levels: Level_1 (a route with almost nothing on it, the lightest level frame there is) and
// Level_4 (characters running in and attacking, the frame of a real play).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "startup/Core/Startup/GameStartup.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPlayFrames = 600;

// The real start-up until Level_1 is open and the main screen has appeared, the level of row
// `levelIndex` opened in its place, then a tap in the middle of the main screen; false when a
// level never opened or the tap started no play.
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

void PlayFrames(benchmark::State& state, bool withInterface) {
  const int levelIndex = static_cast<int>(state.range(0));
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-interface";
  std::filesystem::remove_all(dir);
  platform::Application::SetPersistentDataPath(dir);
  platform::PlayerPrefs::Reset();
  platform::Log::SetStderrEnabled(false);
  {
    platform::Engine engine;
    if (!BootAndStartThePlay(engine, levelIndex))
      state.SkipWithError("the level did not open or the tap started no play");
    if (!withInterface)
      if (platform::Scene* ui = platform::SceneManager::GetSceneByName("Ui")) engine.UnloadScene(*ui);
    engine.RunFrames(2, kFrame);
    for (auto _ : state) engine.Step(kFrame);
  }
  platform::Sdk::Reset();
  platform::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

void BM_PlayFrameWithTheInterface(benchmark::State& state) { PlayFrames(state, true); }
void BM_PlayFrameWithoutTheInterface(benchmark::State& state) { PlayFrames(state, false); }

}  // namespace

// A frame costs microseconds: each run is repeated and the median compared.
static void PlayRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("level_row")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(kPlayFrames);
  b->Repetitions(7)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PlayFrameWithoutTheInterface)->Apply(PlayRuns);
BENCHMARK(BM_PlayFrameWithTheInterface)->Apply(PlayRuns);
