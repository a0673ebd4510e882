// SPDX-License-Identifier: MIT
#include "gameplay/Core/LevelSystem/Saves/LevelProgressData.h"

namespace Core::LevelSystem::Saves {

// Holds the record's defaults, its level and reward changes, and the list of fields that are
// saved.
void LevelProgressData::InitDefaultData() {
  currentAbsoluteLevel = 0;
  loadLastLevel = false;
  currentLevelId.clear();
  stage_ = 0;
  totalStagesCount_ = 1;
}

void LevelProgressData::IncreaseLevel() {
  lastLevelCompleted = false;
  ++currentAbsoluteLevel;
}

void LevelProgressData::SetLevelRewardData(const Config::LevelRewardData& rewardData) {
  // Stores a copy, so the caller's object need not live on. The previous reward is freed here,
  // which invalidates a pointer obtained earlier from RewardData().
  lastRewardData = std::make_unique<Config::LevelRewardData>(rewardData);
}

void LevelProgressData::SaveReviveData(bool available, bool byAds) {
  reviveByAds_ = byAds;
  reviveAvailable_ = available;
}

// JsonName sets the key used in the saved file. Changing a key cuts the field off from values
// stored under the old one.
void LevelProgressData::Describe(platform::ClassBuilder<LevelProgressData>& c) {
  c.Name("Core.LevelSystem.Saves.LevelProgressData", "Game");
  c.Field("currentAbsoluteLevel", &LevelProgressData::currentAbsoluteLevel).JsonName("current_level");
  c.Field("currentLevelId", &LevelProgressData::currentLevelId).JsonName("current_level_id");
  c.Field("loadLastLevel", &LevelProgressData::loadLastLevel).JsonName("load_last_level");
  c.Field("lastLevelCompleted", &LevelProgressData::lastLevelCompleted).JsonName("last_level_completed");
  c.Field("lastRewardData", &LevelProgressData::lastRewardData).JsonName("last_level_reward_data");
}

}  // namespace Core::LevelSystem::Saves
