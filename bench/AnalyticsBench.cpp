// SPDX-License-Identifier: MIT
// The analytics fan-out: one event handed to the five networks over the SDK stand-ins (each
// recording its call to the calls file, as in the game), and a flush of a thousand events held
// while the analytics service was not ready.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "services/analytics/Analytics/AnalyticsNetworks.h"
#include "services/analytics/Analytics/AnalyticsService.h"
#include "services/analytics/Analytics/EventBuffer.h"
#include "services/analytics/Analytics/EventFlusher.h"
#include "services/analytics/Analytics/FirebaseService.h"

namespace {

using Analytics::EventParameters;

struct Rig {
  explicit Rig(const char* analyticsSettings) {
    dir = std::filesystem::temp_directory_path() / "bench_analytics";
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir);
    engine = std::make_unique<platform::Engine>();
    platform::Sdk::Configure(
        platform::SdkSettings::Parse(std::string(R"({"analytics": )") + analyticsSettings + "}", "bench"));
    firebase = std::make_unique<Analytics::FirebaseService>();
    service = std::make_unique<Analytics::AnalyticsService>(
        Analytics::AnalyticsService::CreateNetworks(*firebase, nullptr), nullptr);
    firebase->Initialize();
    service->Init();
    engine->RunFrames(2, 1.f / 60.f);
  }
  ~Rig() {
    service.reset();
    firebase.reset();
    platform::Sdk::Reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<Analytics::FirebaseService> firebase;
  std::unique_ptr<Analytics::AnalyticsService> service;
};

EventParameters GameEvent(int i) {
  return {{"coins", 1200},
          {"level_number", 5},
          {"session_id", static_cast<std::int64_t>(7)},
          {"sublevel_id", "Level_5"},
          {"step_number", i}};
}

void BM_OneEventToFiveNetworks(benchmark::State& state) {
  Rig rig(R"({"readyAfterMs": 0, "eventCollectionBatchSize": 1000, "eventCollectionFlushAfterMs": -1})");
  int i = 0;
  for (auto _ : state) {
    rig.service->Track("game_complete_step", GameEvent(i++), true, -1);
    if (platform::Sdk::EventCollection().OpenEvents() >= 999) {
      state.PauseTiming();
      platform::Sdk::EventCollection().Flush();  // no address: the batch is kept, capped
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_OneEventToFiveNetworks);

// A network over a ready SDK that only counts: the cost of the flush itself.
class CountingNetwork : public Analytics::IAnalyticsNetwork {
 public:
  std::size_t sent = 0;
  void Init() override {}
  void Track(const std::string&, const EventParameters& parameters, bool, int) override { sent += parameters.size(); }
  void TrackUA(const std::string&, const EventParameters&) override {}
};

void BM_FlushThousandHeldEvents(benchmark::State& state) {
  CountingNetwork network;
  Analytics::EventFlusher flusher;
  for (auto _ : state) {
    state.PauseTiming();
    Analytics::EventBuffer buffer;
    for (int i = 0; i < 1000; ++i) buffer.Add("game_complete_step", GameEvent(i));
    state.ResumeTiming();
    flusher.FlushEvents(buffer, network);
  }
  benchmark::DoNotOptimize(network.sent);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FlushThousandHeldEvents);

// The same thousand events held by the analytics-service network and sent through its SDK stand-in
// when the readiness arrives.
void BM_FlushThousandHeldEventsThroughTheServiceSdk(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<Rig>(R"({"readyAfterMs": 150})");
    for (int i = 0; i < 1000; ++i) rig->service->Track("game_complete_step", GameEvent(i), true, -1);
    rig->engine->RunFrames(4, 1.f / 60.f);  // 100 ms: the readiness is due within the next frames
    state.ResumeTiming();
    rig->engine->RunFrames(4, 1.f / 60.f);
    state.PauseTiming();
    rig.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FlushThousandHeldEventsThroughTheServiceSdk)->Iterations(5);

}  // namespace
