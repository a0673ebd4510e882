// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {

fs::path MakeScratch() {
  std::error_code ec;
  // With the error code a missing /dev/shm just answers false instead of throwing, and the temp
  // folder is taken.
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  if (const char* chosen = std::getenv("GAME_FUZZ_SCRATCH"); chosen != nullptr && *chosen != '\0') {
    base = chosen;
    // An error is not looked at here: if the folder could not be made, mkdtemp below fails and
    // reports it.
    fs::create_directories(base, ec);
  }
  std::string pattern = (base / "game-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so afterwards the pattern itself holds the path of the
  // new folder.
  if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder");
  return pattern;
}

void RemoveScratch() {
  std::error_code ec;
  // This runs as an exit handler, where an escaping exception would end the process through
  // std::terminate, hence the error code.
  fs::remove_all(ScratchDir(), ec);
}

}  // namespace

void QuietLog() {
  const char* keep = std::getenv("GAME_FUZZ_LOG");
  platform::Log::SetStderrEnabled(keep != nullptr && std::string_view(keep) == "1");
}

const fs::path& ScratchDir() {
  static const fs::path dir = MakeScratch();
  // Registered once the path exists, so that it runs before the path itself is destroyed.
  [[maybe_unused]] static const bool removedAtExit = std::atexit(RemoveScratch) == 0;
  return dir;
}

fs::path UseScratchDataFolder() {
  const fs::path data = ScratchDir() / "data";
  fs::create_directories(data);
  platform::Application::SetPersistentDataPath(data);
  return data;
}

fs::path UseScratchAssets() {
  const fs::path copy = ScratchDir() / "assets";
  // Copied once per process: after the first call the assets root is already this copy, and
  // copying it again would mean copying a folder onto itself.
  if (!fs::exists(copy)) fs::copy(platform::Assets::Root(), copy, fs::copy_options::recursive);
  platform::Assets::SetRoot(copy);
  return copy;
}

void EmptyFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open shows up here too, since the stream stays in its failed state through the write.
  if (!out) Fail("cannot write " + path.string());
}

void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  // abort runs no exit handlers, so RemoveScratch is not called and the scratch folder stays on
  // disk.
  std::abort();
}

void ExpectSame(std::string_view what, std::string_view first, std::string_view second) {
  if (first == second) return;
  std::fprintf(stderr, "fuzz: %.*s differ\n--- first\n%.*s\n--- second\n%.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(first.size()), first.data(), static_cast<int>(second.size()),
               second.data());
  std::abort();
}

}  // namespace fuzz
