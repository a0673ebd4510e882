// SPDX-License-Identifier: MIT
// Cost of one DataContainer::Save of every record the game registers, as after a wallet change.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "startup/Core/Startup/GameStartup.h"

namespace {

void BM_DataContainerSave(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "swing-route-bench-save";
  std::filesystem::remove_all(dir);
  platform::Application::SetPersistentDataPath(dir);
  {
    platform::Engine engine;
    auto& project = Core::Startup::StartGame(false);
    auto& container = project.Container().Resolve<QuillonCommon::SaveSystem::DataContainer>();
    for (auto _ : state) container.Save();
    state.counters["records"] = static_cast<double>(container.Count());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_DataContainerSave)->Unit(benchmark::kMicrosecond);
