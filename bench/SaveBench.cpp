// SPDX-License-Identifier: MIT
// Cost of DataContainer::Save of the records the game registers: a pass that writes every
// record, one that writes one (as after a wallet change), one in which nothing changed, and, for
// scale, the same bytes written over the same files without any of the crash safety (no flush,
// no temporary, no rename).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/ProjectContext.h"
#include "platform/SafeFile.h"
#include "startup/Core/Startup/GameStartup.h"

namespace {

namespace fs = std::filesystem;
using QuillonCommon::SaveSystem::DataContainer;

// The game started on a fresh data folder, with its records saved once.
class SavedGame {
 public:
  SavedGame() : dir_(fs::temp_directory_path() / "swing-route-bench-save") {
    fs::remove_all(dir_);
    platform::Application::SetPersistentDataPath(dir_);
    engine_ = std::make_unique<platform::Engine>();
    container_ = &Core::Startup::StartGame(false).Container().Resolve<DataContainer>();
    container_->Save();
  }
  ~SavedGame() {
    engine_.reset();
    fs::remove_all(dir_);
  }
  DataContainer& Container() { return *container_; }

  std::vector<std::pair<fs::path, std::string>> Files() const {
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& entry : fs::directory_iterator(DataContainer::SaveLocation()))
      files.emplace_back(entry.path(), platform::SafeFile::Read(entry.path()).bytes);
    return files;
  }

 private:
  fs::path dir_;
  std::unique_ptr<platform::Engine> engine_;
  DataContainer* container_ = nullptr;
};

// Each iteration makes `count` files (all with 0) look changed from outside, so that the pass
// writes those records again, with the same bytes.
void BM_SaveWrites(benchmark::State& state, std::size_t count) {
  SavedGame game;
  auto files = game.Files();
  if (count > 0) files.resize(std::min(files.size(), count));
  auto stamp = fs::file_time_type::clock::now();
  for (auto _ : state) {
    state.PauseTiming();
    stamp += std::chrono::seconds(1);
    for (const auto& file : files) fs::last_write_time(file.first, stamp);
    state.ResumeTiming();
    game.Container().Save();
  }
  state.counters["records"] = static_cast<double>(files.size());
}

void BM_SaveWithNothingChanged(benchmark::State& state) {
  SavedGame game;
  for (auto _ : state) game.Container().Save();
  state.counters["records"] = static_cast<double>(game.Container().Count());
}

void BM_UnsyncedWriteOfTheSameBytes(benchmark::State& state) {
  SavedGame game;
  const auto files = game.Files();
  for (auto _ : state) {
    for (const auto& [path, bytes] : files) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
      ::close(fd);
    }
  }
  state.counters["records"] = static_cast<double>(files.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_SaveWrites, EveryRecord, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveWrites, OneRecord, 1)->Unit(benchmark::kMicrosecond);  // as after a wallet change
BENCHMARK(BM_SaveWithNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnsyncedWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond);
