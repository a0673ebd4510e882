// SPDX-License-Identifier: MIT
// A combat level after the real start-up, its characters running at the player and attacking:
// game seconds per wall second. Nobody swipes; each time a blow lands the player is revived, so
// the characters go on attacking for the whole measured stretch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "startup/Core/Startup/GameStartup.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// The level table's row of the first level with characters at its wait points.
constexpr int kCombatLevelIndex = 3;
constexpr const char* kCombatScene = "Level_4";
// Game seconds measured per run: the characters reach the player and strike again and again.
constexpr double kMeasuredGameSeconds = 20.0;

void BM_CombatLevelCharactersRunningAndAttacking(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-combat";
  platform::Log::SetStderrEnabled(false);
  double gameSeconds = 0, wallSeconds = 0;
  int blows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::PlayerPrefs::Reset();
    {
      platform::Engine engine;
      platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "bench"));
      Core::Startup::StartGame();
      if (!engine.RunUntil([] { return platform::SceneManager::GetSceneByName("Level_1") != nullptr; }, 900, kFrame))
        state.SkipWithError("the first level did not open");
      auto& bus = platform::ProjectContext::Instance()->Container().Resolve<platform::SignalBus>();
      bus.Fire(Signals::LoadLevelSignal{kCombatLevelIndex});
      if (!engine.RunUntil([] { return platform::SceneManager::GetSceneByName(kCombatScene) != nullptr; }, 900, kFrame))
        state.SkipWithError("the combat level did not open");
      engine.RunFrames(5, kFrame);
      bool died = false;
      auto death =
          bus.SubscribeScoped<Signals::PlayerDeathSignal>([&](const Signals::PlayerDeathSignal&) { died = true; });
      bus.Fire(Signals::StartGameSignal{});
      const double gameStart = platform::Time::GameTime();
      state.ResumeTiming();
      const auto wallStart = std::chrono::steady_clock::now();
      for (int frame = 0; frame < 60 * 600 && platform::Time::GameTime() - gameStart < kMeasuredGameSeconds; ++frame) {
        engine.Step(kFrame);
        if (died) {
          died = false;
          ++blows;
          bus.Fire(Signals::RevivePlayerSignal{});
        }
      }
      wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      state.PauseTiming();
      gameSeconds += platform::Time::GameTime() - gameStart;
    }
    platform::Sdk::Reset();
    state.ResumeTiming();
  }
  state.counters["game_seconds_per_wall_second"] = gameSeconds / wallSeconds;
  state.counters["blows_per_run"] = static_cast<double>(blows) / static_cast<double>(state.iterations());
  platform::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_CombatLevelCharactersRunningAndAttacking)->Unit(benchmark::kMillisecond)->Iterations(3);
