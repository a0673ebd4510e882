// SPDX-License-Identifier: MIT
// A level scene after the real start-up: the cost of one frame that runs one fixed (physics)
// step with the level open.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Core/Startup/GameStartup.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Time.h"

namespace {

void BM_LevelFrameWithOnePhysicsStep(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-level";
  std::filesystem::remove_all(dir);
  platform::Application::SetPersistentDataPath(dir);
  platform::PlayerPrefs::Reset();
  platform::Log::SetStderrEnabled(false);
  {
    platform::Engine engine;
    platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "bench"));
    Core::Startup::RegisterSceneTypes();
    auto& project = platform::ProjectContext::Create();
    Core::Startup::AddProjectInstallers(project);
    project.Run();
    platform::SceneManager::LoadStartScene();
    const bool open = engine.RunUntil([] { return platform::SceneManager::GetSceneByName("Level_1") != nullptr; }, 600,
                                      1.f / 60.f);
    if (!open) state.SkipWithError("Level_1 did not open");
    const float step = platform::Time::FixedDeltaTime();
    for (auto _ : state) engine.Step(step);
  }
  platform::Sdk::Reset();
  platform::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_LevelFrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);
