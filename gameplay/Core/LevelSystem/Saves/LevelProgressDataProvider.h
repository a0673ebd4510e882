// SPDX-License-Identifier: MIT
// ILevelProgressSaveable over the one LevelProgressData registered in the save container.
#pragma once

#include <memory>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "gameplay/Core/LevelSystem/Saves/LevelProgressData.h"
#include "platform/Ctor.h"

namespace Core::LevelSystem::Saves {

// Gives callers the progress record through the interface while the save container holds the same
// object. Each call is forwarded and nothing is cached here, so a change made through this class
// is in the record at once and goes out with the container's next save. The record is used without
// a null check, so it must be registered before this class is built.
class LevelProgressDataProvider : public ILevelProgressSaveable {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::SaveSystem::DataContainer&>;
  /// Takes the record from the container, which must hold it already.
  explicit LevelProgressDataProvider(QuillonCommon::SaveSystem::DataContainer& dataContainer)
      : data_(dataContainer.GetData<LevelProgressData>()) {}

  std::int32_t Level() const override { return data_->Level(); }
  std::int32_t LevelForView() const override { return data_->LevelForView(); }
  // Refers to the record's own string, so a later SaveLevelId changes what the caller sees. Copy
  // it to keep the old id.
  const std::string& LevelId() const override { return data_->LevelId(); }
  bool LoadLastLevel() const override { return data_->LoadLastLevel(); }
  std::int32_t Stage() const override { return data_->Stage(); }
  std::int32_t TotalStagesCount() const override { return data_->TotalStagesCount(); }
  bool ShouldShowStagesBar() const override { return data_->ShouldShowStagesBar(); }
  bool LastLevelCompleted() const override { return data_->LastLevelCompleted(); }
  // The record owns the reward. The pointer is good only until the next SetLevelRewardData
  // replaces the object.
  const Config::LevelRewardData* RewardData() const override { return data_->RewardData(); }
  bool ReviveAvailable() const override { return data_->ReviveAvailable(); }
  bool ReviveByAds() const override { return data_->ReviveByAds(); }

  void SetStagesCount(std::int32_t count) override { data_->SetStagesCount(count); }
  // The value is not compared with TotalStagesCount(): with a count of 3, a stage of 7 is stored
  // as 7.
  void SetStage(std::int32_t stage) override { data_->SetStage(stage); }
  void IncreaseLevel() override { data_->IncreaseLevel(); }
  void DecreaseLevel() override { data_->DecreaseLevel(); }
  void SaveLevelNumber(std::int32_t levelNumber) override { data_->SaveLevelNumber(levelNumber); }
  void SaveLevelId(const std::string& levelId) override { data_->SaveLevelId(levelId); }
  void SaveLoadLastLevel(bool loadLast) override { data_->SaveLoadLastLevel(loadLast); }
  void IncreaseStage() override { data_->IncreaseStage(); }
  void ShowStagesBar(bool status) override { data_->ShowStagesBar(status); }
  void SetLevelCompleted(bool status) override { data_->SetLevelCompleted(status); }
  void SetLevelRewardData(const Config::LevelRewardData& rewardData) override { data_->SetLevelRewardData(rewardData); }
  void SaveReviveData(bool available, bool byAds) override { data_->SaveReviveData(available, byAds); }

 private:
  std::shared_ptr<LevelProgressData> data_;
};

}  // namespace Core::LevelSystem::Saves
