// SPDX-License-Identifier: MIT
// The saved level progress record, file "LevelProgressData". The stage and revive values are
// run-time only: they are not saved and start at their defaults on every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "gameplay/Core/LevelSystem/Saves/ILevelProgressSaveable.h"
#include "platform/TypeOf.h"

namespace Core::LevelSystem::Saves {

class LevelProgressData : public QuillonCommon::SaveSystem::SaveableBase, public ILevelProgressSaveable {
 public:
  std::int32_t currentAbsoluteLevel = 0;
  std::string currentLevelId;
  bool loadLastLevel = false;
  bool lastLevelCompleted = false;
  std::unique_ptr<Config::LevelRewardData> lastRewardData;

  /// Sets the level, its id, the load-last flag and the stage values; the completed flag and
  /// the reward keep what they hold.
  void InitDefaultData() override;

  std::int32_t Level() const override { return currentAbsoluteLevel; }
  std::int32_t LevelForView() const override { return currentAbsoluteLevel + 1; }
  const std::string& LevelId() const override { return currentLevelId; }
  bool LoadLastLevel() const override { return loadLastLevel; }
  std::int32_t Stage() const override { return stage_; }
  std::int32_t TotalStagesCount() const override { return totalStagesCount_; }
  bool ShouldShowStagesBar() const override { return shouldShowStagesBar_; }
  bool LastLevelCompleted() const override { return lastLevelCompleted; }
  const Config::LevelRewardData* RewardData() const override { return lastRewardData.get(); }
  bool ReviveAvailable() const override { return reviveAvailable_; }
  bool ReviveByAds() const override { return reviveByAds_; }

  void SetStagesCount(std::int32_t count) override { totalStagesCount_ = count; }
  void SetStage(std::int32_t stage) override { stage_ = stage; }
  void IncreaseLevel() override;
  void DecreaseLevel() override { --currentAbsoluteLevel; }
  void SaveLevelNumber(std::int32_t levelNumber) override { currentAbsoluteLevel = levelNumber; }
  void SaveLevelId(const std::string& levelId) override { currentLevelId = levelId; }
  void SaveLoadLastLevel(bool loadLast) override { loadLastLevel = loadLast; }
  void IncreaseStage() override { ++stage_; }
  void ShowStagesBar(bool status) override { shouldShowStagesBar_ = status; }
  void SetLevelCompleted(bool status) override { lastLevelCompleted = status; }
  void SetLevelRewardData(const Config::LevelRewardData& rewardData) override;
  void SaveReviveData(bool available, bool byAds) override;

  static void Describe(platform::ClassBuilder<LevelProgressData>& c);

 private:
  std::int32_t stage_ = 0;
  std::int32_t totalStagesCount_ = 1;
  bool shouldShowStagesBar_ = false;
  bool reviveAvailable_ = false;
  bool reviveByAds_ = false;
};

}  // namespace Core::LevelSystem::Saves
