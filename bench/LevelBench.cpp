// SPDX-License-Identifier: MIT
// A level scene after the real start-up: the cost of one frame that runs one fixed (physics)
// step with the level open.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foundation/Signals/LevelFinishedSignal.h"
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

#include <chrono>

namespace {

// The real start-up with remote configuration answering at once, run until the first level is open.
bool BootToFirstLevel(platform::Engine& engine) {
  // The answer delay of 0 ms is set before StartGame, so the start-up already runs with it.
  platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "bench"));
  Core::Startup::StartGame();
  // At most 600 frames of 1/60 s, ten game seconds, may pass; a false result means the scene did
  // not open within them.
  return engine.RunUntil([] { return platform::SceneManager::GetSceneByName("Level_1") != nullptr; }, 600, 1.f / 60.f);
}

// Steps an engine whose level is open but whose play was not started, since no StartGameSignal is
// fired here. Booting happens before the loop and is therefore not timed.
void BM_LevelFrameWithOnePhysicsStep(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-level";
  // Files left by an interrupted run would change what the start-up loads, so the folder is
  // emptied before the engine exists.
  std::filesystem::remove_all(dir);
  platform::Application::SetPersistentDataPath(dir);
  platform::PlayerPrefs::Reset();
  platform::Log::SetStderrEnabled(false);
  {
    // The inner scope destroys the engine before the SDK is reset and its data folder is removed.
    platform::Engine engine;
    // After SkipWithError the benchmark loop below does not run its body, and control still
    // reaches the cleanup.
    if (!BootToFirstLevel(engine)) state.SkipWithError("Level_1 did not open");
    const float step = platform::Time::FixedDeltaTime();
    for (auto _ : state) engine.Step(step);
  }
  platform::Sdk::Reset();
  platform::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

// A whole play of the first level, from the start of the play to the level's finish: frames
// and game seconds per wall second.
void BM_WholeLevelRun(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-run";
  platform::Log::SetStderrEnabled(false);
  double frames = 0, gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied in each iteration, so that no play starts from the progress saved by the one before.
    std::filesystem::remove_all(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::PlayerPrefs::Reset();
    {
      platform::Engine engine;
      if (!BootToFirstLevel(engine)) state.SkipWithError("Level_1 did not open");
      engine.RunFrames(5, 1.f / 60.f);
      auto& bus = platform::ProjectContext::Instance()->Container().Resolve<platform::SignalBus>();
      bool finished = false;
      // The handler writes to finished by reference; finished is declared first and so outlives
      // the subscription.
      auto sub = bus.SubscribeScoped<Signals::LevelFinishedSignal>(
          [&](const Signals::LevelFinishedSignal&) { finished = true; });
      // Both baselines are read after the boot, so that its frames and game time stay out of the
      // counters.
      const double gameStart = platform::Time::GameTime();
      const auto frameStart = platform::Time::FrameCount();
      state.ResumeTiming();
      // The counters need their own wall clock; it covers just the signal and the frames up to the
      // finish, while the timer runs.
      const auto wallStart = std::chrono::steady_clock::now();
      bus.Fire(Signals::StartGameSignal{});
      // The cap is 60 * 600 = 36000 frames, ten minutes of game time, so a level that cannot be
      // finished still ends the run.
      const bool done = engine.RunUntil([&] { return finished; }, 60 * 600, 1.f / 60.f);
      wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      state.PauseTiming();
      if (!done) state.SkipWithError("the level did not finish");
      frames += static_cast<double>(platform::Time::FrameCount() - frameStart);
      gameSeconds += platform::Time::GameTime() - gameStart;
    }
    platform::Sdk::Reset();
    // The timer must be running when the iteration ends, because the next one begins by pausing
    // it.
    state.ResumeTiming();
  }
  // Totals are divided, not per-run rates averaged: 3600 frames and 60 game seconds in 2 wall
  // seconds give 1800 and 30.
  state.counters["frames_per_wall_second"] = frames / wallSeconds;
  state.counters["game_seconds_per_wall_second"] = gameSeconds / wallSeconds;
  platform::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_LevelFrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeLevelRun)->Unit(benchmark::kMillisecond)->Iterations(3);
