// SPDX-License-Identifier: MIT
// How the play benchmarks start a play as a person would.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace bench {

inline constexpr float kFrame = 1.f / 60.f;

/// The real start-up until Level_1 is open and the main screen has appeared, then the level of
/// row `levelIndex` opened in its place; false when a level never opened.
bool BootToTheMainScreen(platform::Engine& engine, int levelIndex);

/// `BootToTheMainScreen`, then a tap in the middle of the main screen; false when a level never
/// opened or the tap started no play.
bool BootAndStartThePlay(platform::Engine& engine, int levelIndex);

/// A touch-script action ("tap 0 540 960", "tapui 0 ShopButton") `after` frames from now.
struct TouchLine {
  int after;
  std::string action;
};

/// Plays `lines` as the touch input and steps `frames` frames.
void RunTouchScript(platform::Engine& engine, const std::vector<TouchLine>& lines, int frames);

}  // namespace bench
