// SPDX-License-Identifier: MIT
#include "gameplay/Core/LevelSystem/LevelCompletionChecker.h"

namespace Core::LevelSystem {

// Pays first and calls IncreaseLevel last: that clears the completed flag, so a later call returns
// at the first check without paying again.
void LevelCompletionChecker::Initialize() {
  if (!levelProgress_.LastLevelCompleted()) return;
  const Config::LevelRewardData* reward = levelProgress_.RewardData();
  if (reward == nullptr) return;
  profile_.AddItem(reward->ItemId, reward->Count);
  levelProgress_.IncreaseLevel();
}

}  // namespace Core::LevelSystem
