// SPDX-License-Identifier: MIT
// A frame of play with the interface scene over the level (canvas layout, event system, window
// and element tweens) against the same frame with the interface scene unloaded: the interface
// should add no more than a tenth to the level's frame. The play is started by a tap on the
// main screen, as a person starts it; both runs then step the same ten seconds of the level.
// Two levels: Level_1 (a route with almost nothing on it, the lightest level frame there is) and
// Level_4 (characters running in and attacking, the frame of a real play).
// The skin shop open over a level is measured against the main screen over the same level: the
// shop's pages, cells and icons are the heaviest window there is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "PlayStart.h"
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

using bench::BootAndStartThePlay;
using bench::BootToTheMainScreen;
using bench::kFrame;
constexpr int kPlayFrames = 600;

/// One benchmark run's fresh data folder, with the log kept off the console; removed again
/// afterwards, with the SDK stand-ins reset.
class FreshRun {
 public:
  explicit FreshRun(const char* name) : dir_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(dir_);
    platform::Application::SetPersistentDataPath(dir_);
    platform::PlayerPrefs::Reset();
    platform::Log::SetStderrEnabled(false);
  }
  ~FreshRun() {
    platform::Sdk::Reset();
    platform::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(dir_);
  }
  FreshRun(const FreshRun&) = delete;
  FreshRun& operator=(const FreshRun&) = delete;

 private:
  std::filesystem::path dir_;
};

void PlayFrames(benchmark::State& state, bool withInterface) {
  const int levelIndex = static_cast<int>(state.range(0));
  FreshRun run("swing-route-bench-interface");
  platform::Engine engine;
  if (!BootAndStartThePlay(engine, levelIndex))
    state.SkipWithError("the level did not open or the tap started no play");
  if (!withInterface)
    if (platform::Scene* ui = platform::SceneManager::GetSceneByName("Ui")) engine.UnloadScene(*ui);
  engine.RunFrames(2, kFrame);
  for (auto _ : state) engine.Step(kFrame);
}

/// Frames of the main screen over the level of row `state.range(0)`, with the skin shop opened
/// from its button first when `withShop`.
void MainScreenFrames(benchmark::State& state, bool withShop) {
  const int levelIndex = static_cast<int>(state.range(0));
  FreshRun run("swing-route-bench-shop");
  platform::ScopedLogCapture log(true);
  platform::Engine engine;
  if (!BootToTheMainScreen(engine, levelIndex)) state.SkipWithError("the level did not open");
  if (withShop) {
    bench::RunTouchScript(engine, {{2, "tapui 0 ShopButton"}}, 90);
    if (!log.Contains("Window shown: UI::Windows::ShopWindow::ShopWindowController"))
      state.SkipWithError("the shop button opened no shop");
  }
  engine.RunFrames(2, kFrame);
  for (auto _ : state) engine.Step(kFrame);
}

void BM_PlayFrameWithTheInterface(benchmark::State& state) { PlayFrames(state, true); }
void BM_MainScreenFrame(benchmark::State& state) { MainScreenFrames(state, false); }
void BM_MainScreenFrameWithTheShopOpen(benchmark::State& state) { MainScreenFrames(state, true); }
void BM_PlayFrameWithoutTheInterface(benchmark::State& state) { PlayFrames(state, false); }

}  // namespace

// A frame costs microseconds: each run is repeated and the median compared.
static void PlayRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("level_row")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(kPlayFrames);
  b->Repetitions(7)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PlayFrameWithoutTheInterface)->Apply(PlayRuns);
BENCHMARK(BM_PlayFrameWithTheInterface)->Apply(PlayRuns);
BENCHMARK(BM_MainScreenFrame)->Apply(PlayRuns);
BENCHMARK(BM_MainScreenFrameWithTheShopOpen)->Apply(PlayRuns);
