// SPDX-License-Identifier: MIT
// The busiest levels after the real start-up, played by a finger that swipes across the middle of
// the screen every half second: the shooters' level (rockets in flight, batted back, exploding,
// ragdolls down) and the helicopter boss, from the start of the play until the level is won (at
// most 60 s, 3600 frames of 1/60 s). Reports the
// play seconds per wall second (frames x 1/60 s: how much faster than a person plays it runs),
// the game seconds per wall second (game time, which slow motion stretches: five frames per
// game frame at its 0.2), and the 99th percentile of the wall time of one frame. A player struck
// down is revived at once, so the fight goes on for the whole measured stretch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "PlayStart.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/Sdk.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"

namespace {

// At most this many frames are measured per run: 60 s of play.
constexpr int kMaxFrames = 3600;

std::string Swipes(std::uint64_t first, int count) {
  std::string script;
  for (int i = 0; i < count; ++i)
    script += i % 2 == 0 ? fmt::format("frame {} swipe 0 140 1000 940 920 8\n", first + 30u * i)
                         : fmt::format("frame {} swipe 0 940 920 140 1000 8\n", first + 30u * i);
  return script;
}

/// `levelIndex`: the row of the level table.
void BM_BusiestLevelSwipedThrough(benchmark::State& state) {
  const int levelIndex = static_cast<int>(state.range(0));
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-busiest";
  platform::Log::SetStderrEnabled(false);
  double gameSeconds = 0, playSeconds = 0, wallSeconds = 0;
  int deaths = 0;
  std::vector<double> frameMs;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::PlayerPrefs::Reset();
    {
      platform::Engine engine;
      if (!bench::BootAndStartThePlay(engine, levelIndex)) {
        state.SkipWithError(fmt::format("level row {} did not start", levelIndex).c_str());
        break;
      }
      auto& bus = platform::ProjectContext::Instance()->Container().Resolve<platform::SignalBus>();
      bool died = false;
      auto death =
          bus.SubscribeScoped<Signals::PlayerDeathSignal>([&](const Signals::PlayerDeathSignal&) { died = true; });
      bool finished = false;
      auto finish = bus.SubscribeScoped<Signals::LevelFinishedSignal>(
          [&](const Signals::LevelFinishedSignal&) { finished = true; });
      platform::Input::SetTouchSource(std::make_shared<platform::TouchScriptSource>(
          platform::TouchScript::Parse(Swipes(platform::Time::FrameCount() + 2, kMaxFrames / 30), "bench")));
      const double gameStart = platform::Time::GameTime();
      state.ResumeTiming();
      const auto wallStart = std::chrono::steady_clock::now();
      int frame = 0;
      for (; frame < kMaxFrames && !finished; ++frame) {
        const auto before = std::chrono::steady_clock::now();
        engine.Step(bench::kFrame);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        if (died) {
          died = false;
          ++deaths;
          bus.Fire(Signals::RevivePlayerSignal{});
        }
      }
      wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      state.PauseTiming();
      gameSeconds += platform::Time::GameTime() - gameStart;
      playSeconds += frame * static_cast<double>(bench::kFrame);
      platform::Input::SetTouchSource(nullptr);
    }
    platform::Sdk::Reset();
    state.ResumeTiming();
  }
  if (!frameMs.empty()) {
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["play_seconds_per_wall_second"] = playSeconds / wallSeconds;
    state.counters["game_seconds_per_wall_second"] = gameSeconds / wallSeconds;
    state.counters["frame_ms_p99"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    state.counters["play_seconds_per_run"] = playSeconds / static_cast<double>(state.iterations());
    state.counters["deaths_per_run"] = static_cast<double>(deaths) / static_cast<double>(state.iterations());
  }
  platform::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

}  // namespace

// Rows 7 and 8 of the level table (indexes 6 and 7): the shooters and the helicopter boss.
BENCHMARK(BM_BusiestLevelSwipedThrough)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);
