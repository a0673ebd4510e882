// SPDX-License-Identifier: MIT
// What every fuzz target shares: a quiet log, a scratch folder for the files a run writes (the
// data folder, a copy of the assets) and the checks that stop a run on a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Turns the log's stderr copy off, so that runs stay fast; GAME_FUZZ_LOG=1 keeps it on (for
/// looking at one input).
void QuietLog();

/// A fresh folder of this process, removed when it exits normally: inside GAME_FUZZ_SCRATCH when
/// that is set (scripts/fuzz removes it after a crash too), else on /dev/shm or in the temp folder.
const std::filesystem::path& ScratchDir();

/// The data folder of the run: ScratchDir()/data, set as the persistent data path.
std::filesystem::path UseScratchDataFolder();

/// A copy of the game's assets folder in ScratchDir()/assets, made the assets root, so that a
/// target can add files of its own beside the game's.
std::filesystem::path UseScratchAssets();

/// Removes everything in `folder` and leaves it empty.
void EmptyFolder(const std::filesystem::path& folder);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// Stops the run as a crash with this message (a broken invariant, not a handled bad input).
[[noreturn]] void Fail(std::string_view what);

/// Fails unless the two texts are equal, naming `what` and showing both.
void ExpectSame(std::string_view what, std::string_view first, std::string_view second);

}  // namespace fuzz
