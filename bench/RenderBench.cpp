// SPDX-License-Identifier: MIT
// The CPU cost of drawing a frame of play with the OpenGL backend: the Render phase of the
// frame (the render step's culling and sorting, the backend's submission of every camera, the
// interface and the present; no glFinish) on a hidden offscreen context at the phone screen's
// size. Rasterisation is left out: the software driver runs as a null device (Mesa's
// GALLIUM_NOOP), so what is timed is our submission, not the software rasteriser's pixel work,
// which a phone's GPU does. BENCH_RENDER_RASTERISE=1 keeps the driver drawing. The play is started as
// in the interface benchmark, by a tap on the main screen. Counters: draw calls and
// triangles per frame, the C++ allocations the Render phase makes per frame and the share of
// frames that allocate at all (the goal: none; the software driver's shader compiler, which
// runs when a new combination of state is first drawn, counts here too).
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <fmt/format.h>

#include "PlayStart.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/GlContext.h"
#include "platform/GlRenderBackend.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/RenderSystem.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "startup/Core/Startup/GameStartup.h"

namespace {

// Operator new calls on the main thread while `counting` is set.
thread_local bool counting = false;
std::atomic<std::int64_t> allocations{0};

}  // namespace

// Every form of new takes malloc's memory and every delete gives it back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (counting) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using bench::BootAndStartThePlay;
using bench::kFrame;
constexpr int kPlayFrames = 600;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_RenderPhase(benchmark::State& state) {
  const int levelIndex = static_cast<int>(state.range(0));
  // Read by the driver when the first context is made.
  if (!std::getenv("BENCH_RENDER_RASTERISE")) setenv("GALLIUM_NOOP", "1", 1);
  std::string error;
  auto context =
      platform::GlContext::CreateHidden(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight, error);
  if (!context) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-render";
  std::filesystem::remove_all(dir);
  platform::Application::SetPersistentDataPath(dir);
  platform::PlayerPrefs::Reset();
  platform::Screen::Reset();
  platform::Log::SetStderrEnabled(false);
  {
    platform::Engine engine;
    auto owned = std::make_unique<platform::GlRenderBackend>();
    platform::GlRenderBackend& backend = *owned;
    platform::RenderSystem::Current().SetBackend(std::move(owned));
    // The Render phase, timed between a hook before the render step and one after it.
    double started = 0.0, spent = 0.0;
    engine.AddFrameHook(
        platform::FramePhase::Render,
        [&] {
          started = ThreadCpuSeconds();
          counting = true;
        },
        platform::RenderSystem::kRenderHookOrder - 1000);
    engine.AddFrameHook(
        platform::FramePhase::Render,
        [&] {
          counting = false;
          spent = ThreadCpuSeconds() - started;
        },
        platform::RenderSystem::kRenderHookOrder + 1000);
    if (!BootAndStartThePlay(engine, levelIndex)) {
      state.SkipWithError("the level did not open or the tap started no play");
    } else {
      engine.RunFrames(2, kFrame);
      allocations = 0;
      std::int64_t draws = 0, triangles = 0, allocatingFrames = 0;
      for (auto _ : state) {
        const std::int64_t before = allocations.load();
        engine.Step(kFrame);
        allocatingFrames += allocations.load() != before ? 1 : 0;
        state.SetIterationTime(spent);
        draws += backend.LastFrameStats().drawCalls;
        triangles += backend.LastFrameStats().triangles;
      }
      const auto frames = static_cast<double>(state.iterations());
      state.counters["draw_calls"] = static_cast<double>(draws) / frames;
      state.counters["triangles"] = static_cast<double>(triangles) / frames;
      state.counters["allocs"] = static_cast<double>(allocations.load()) / frames;
      state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
    }
  }
  platform::Sdk::Reset();
  platform::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

}  // namespace

// Level_1 (row 0, the lightest) and Level_4 (row 3, characters running in: the busiest play).
BENCHMARK(BM_RenderPhase)
    ->ArgName("level_row")
    ->Arg(0)
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPlayFrames);
