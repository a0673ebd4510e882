// SPDX-License-Identifier: MIT
// How the play benchmarks start a play as a person would.
#pragma once

namespace platform {
class Engine;
}

namespace bench {

inline constexpr float kFrame = 1.f / 60.f;

/// The real start-up until Level_1 is open and the main screen has appeared, the level of row
/// `levelIndex` opened in its place, then a tap in the middle of the main screen; false when a
/// level never opened or the tap started no play.
bool BootAndStartThePlay(platform::Engine& engine, int levelIndex);

}  // namespace bench
