// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowModel.h"

#include <string>

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "platform/Log.h"

namespace UI::Windows::LevelRewardWindow {

namespace {

using ESkinType = UserProfile::UserProgressData::ESkinType;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

const DataEntities::Generated::LevelEntityData::Level* RowAt(const DataEntities::Generated::LevelEntityData& table,
                                                             int row) {
  const auto& rows = table.Entities();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(row)];
}

}  // namespace

LevelRewardWindowModel::LevelRewardWindowModel(UserProfile::ProfileModel& userProfileModel_,
                                               Game::Levels::LevelsDataController& levelsDataController_)
    : userProfileModel(userProfileModel_),
      userProgressData(userProfileModel_.ProgressData()),
      levelsDataController(levelsDataController_) {}

int LevelRewardWindowModel::RowFor(std::int32_t g, int rowCount) {
  if (g <= 0) return 0;
  if (g <= rowCount) return g - 1;
  // The cycle by levels won modulo 6: 0 and 1 give row 0, 2 to 5 rows 1 to 4. Whole numbers, so
  // that a large counter gives the same row as a small one.
  const int m = static_cast<int>(g % kCycleLength);
  const int row = m <= 1 ? 0 : m - 1;
  // A table shorter than the cycle's rows has no reward for the rows it lacks.
  return row < rowCount ? row : -1;
}

bool LevelRewardWindowModel::IsDue(std::int32_t g, std::int32_t lastLevelRewardIndex,
                                   const DataEntities::Generated::LevelEntityData& table) {
  if (g <= 0) return false;
  if (g - 1 == lastLevelRewardIndex) return false;
  const int rowCount = static_cast<int>(table.Entities().size());
  const auto* row = RowAt(table, RowFor(g, rowCount));
  if (!row) return false;
  const std::string& type = row->Reward().ItemType();
  if (g <= rowCount) return !Contains(type, "None");
  return Contains(type, "Money") || Contains(type, "Gift");
}

int LevelRewardWindowModel::GetIndex() const {
  return RowFor(userProfileModel.GlobalLevelIndex(),
                static_cast<int>(levelsDataController.GetLevelEntityData().Entities().size()));
}

void LevelRewardWindowModel::UpdateData() {
  userProgressData.UpdateRewardSkins();
  currentData = {};
  const int index = GetIndex();
  const auto* row = RowAt(levelsDataController.GetLevelEntityData(), index);
  if (!row) {
    platform::Log::Warning("LevelRewardWindowModel: no row {} in the level table; no reward", index);
    return;
  }
  const auto& reward = row->Reward();
  const std::string& type = reward.ItemType();
  if (Contains(type, "Weapon"))
    currentData = {ERewardType::Weapon, 0, reward.ItemId()};
  else if (Contains(type, "Trail"))
    currentData = {ERewardType::Trail, 0, reward.ItemId()};
  else if (Contains(type, "Hand"))
    currentData = {ERewardType::Hand, 0, reward.ItemId()};
  else if (Contains(type, "Money"))
    currentData = {ERewardType::Money, reward.Money(), std::string()};
  else if (Contains(type, "Gift"))
    // A gift pays the coins its row names (none when the row names none).
    currentData = {ERewardType::Gift, reward.Money(), std::string()};
}

void LevelRewardWindowModel::ApplyReward() {
  // The claim is recorded before the grant, so that the grant's own save writes both: a stop of
  // the game between the two cannot leave a paid reward unrecorded and pay it again.
  userProgressData.LastLevelRewardIndex = userProfileModel.GlobalLevelIndex() - 1;
  const LevelRewardWindowData data = currentData;
  switch (data.Type) {
    case ERewardType::Money:
    case ERewardType::Gift:
      if (data.MoneyCount > 0)
        userProfileModel.TryUpdateWallet("coins", data.MoneyCount, "none");
      else if (data.MoneyCount < 0)
        platform::Log::Error("LevelRewardWindowModel: a reward of {} coins is not paid", data.MoneyCount);
      break;
    case ERewardType::Weapon:
    case ERewardType::Trail:
    case ERewardType::Hand: {
      const ESkinType category = data.Type == ERewardType::Weapon  ? ESkinType::Weapons
                                 : data.Type == ERewardType::Trail ? ESkinType::Trails
                                                                   : ESkinType::Hands;
      if (data.SkinId.empty()) {
        platform::Log::Error("LevelRewardWindowModel: a skin reward without a skin id is not granted");
        break;
      }
      if (auto* progress = userProgressData.ProgressOf(category)) progress->Set(data.SkinId, 1.f);
      userProgressData.NeedNotify.Set(category, true);
      // The equip raises the change the skin controller applies (and saves on).
      if (category == ESkinType::Weapons)
        userProgressData.SetEquippedWeaponId(data.SkinId);
      else if (category == ESkinType::Trails)
        userProgressData.SetEquippedTrailId(data.SkinId);
      else
        userProgressData.SetEquippedHandId(data.SkinId);
      break;
    }
    case ERewardType::None:
      break;
  }
  // Whatever the grant saved already is not written again; the rest (the claim of a reward of
  // nothing, a skin already equipped) is written now.
  QuillonCommon::SaveSystem::TrySave(userProfileModel.DataContainer(), "the level reward's claim");
}

}  // namespace UI::Windows::LevelRewardWindow
