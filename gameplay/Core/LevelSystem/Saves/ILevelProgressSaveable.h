// SPDX-License-Identifier: MIT
// Where the player is in the level framework's level sequence. No operation writes the file:
// the record reaches the disk whenever the save container writes all records.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/Core/LevelSystem/Config/LevelRewardData.h"

namespace Core::LevelSystem::Saves {

class ILevelProgressSaveable {
 public:
  virtual ~ILevelProgressSaveable() = default;

  /// Absolute level number, counting from 0.
  virtual std::int32_t Level() const = 0;
  /// Level() + 1: the number shown to the player.
  virtual std::int32_t LevelForView() const = 0;
  virtual const std::string& LevelId() const = 0;
  virtual bool LoadLastLevel() const = 0;
  virtual std::int32_t Stage() const = 0;
  virtual std::int32_t TotalStagesCount() const = 0;
  virtual bool ShouldShowStagesBar() const = 0;
  virtual bool LastLevelCompleted() const = 0;
  /// The reward of the last completed level; null when there is none.
  virtual const Config::LevelRewardData* RewardData() const = 0;
  virtual bool ReviveAvailable() const = 0;
  virtual bool ReviveByAds() const = 0;

  virtual void SetStagesCount(std::int32_t count) = 0;
  virtual void SetStage(std::int32_t stage) = 0;
  /// Clears the completed flag, then advances the level by one.
  virtual void IncreaseLevel() = 0;
  /// Goes back one level, with no lower bound.
  virtual void DecreaseLevel() = 0;
  virtual void SaveLevelNumber(std::int32_t levelNumber) = 0;
  virtual void SaveLevelId(const std::string& levelId) = 0;
  virtual void SaveLoadLastLevel(bool loadLast) = 0;
  virtual void IncreaseStage() = 0;
  virtual void ShowStagesBar(bool status) = 0;
  virtual void SetLevelCompleted(bool status) = 0;
  virtual void SetLevelRewardData(const Config::LevelRewardData& rewardData) = 0;
  virtual void SaveReviveData(bool available, bool byAds) = 0;
};

}  // namespace Core::LevelSystem::Saves
