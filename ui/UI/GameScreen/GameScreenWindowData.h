// SPDX-License-Identifier: MIT
// What the game screen's stage bar would show: the level for the player and the stages.
#pragma once

#include <cstdint>

namespace UI::GameScreen {

struct GameScreenWindowData {
  std::int32_t CurrentLevel = 0;
  std::int32_t StageNumber = 0;
  std::int32_t StagesCount = 0;
  bool ShowStageBar = false;
};

}  // namespace UI::GameScreen
