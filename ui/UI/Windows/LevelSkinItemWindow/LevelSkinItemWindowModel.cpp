// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowModel.h"

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "platform/Log.h"

namespace UI::Windows::LevelSkinItemWindow {

namespace {

const char* TypeName(ShopWindow::ShopCategory::ESkinType type) {
  using ESkinType = ShopWindow::ShopCategory::ESkinType;
  switch (type) {
    case ESkinType::Weapons:
      return "weapon";
    case ESkinType::Trails:
      return "trail";
    case ESkinType::Hands:
      return "hand";
    default:
      return "unknown";
  }
}

}  // namespace

LevelSkinItemWindowModel::LevelSkinItemWindowModel(UserProfile::ProfileModel& profileModel,
                                                   Analytics::GameAnalytics& gameAnalytics)
    : profileModel_(profileModel), gameAnalytics_(gameAnalytics) {}

bool LevelSkinItemWindowModel::IsEmptyData() const { return !profileModel_.ProgressData().TemporarySkinData.Overriden; }

bool LevelSkinItemWindowModel::AllProgressUnlocked() const {
  return profileModel_.ProgressData().AllProgressionSkinUnlocked();
}

void LevelSkinItemWindowModel::UpdateData() {
  const auto& progress = profileModel_.ProgressData();
  data.SkinType = progress.TemporarySkinData.SkinType;
  data.Id = progress.EquippedIdOf(data.SkinType);
}

void LevelSkinItemWindowModel::ApplyReward() {
  auto& progress = profileModel_.ProgressData();
  auto* entries = progress.ProgressOf(data.SkinType);
  if (!entries || data.Id.empty()) {
    // Nothing the item event could name: no reward to record, only the trial to end.
    platform::Log::Error("The kept level skin has no category or no id ('{}'): nothing is granted", data.Id);
    CleanTemporaryData();
    return;
  }
  progress.SetEquippedIdOf(data.SkinType, data.Id);
  entries->Set(data.Id, 1.f);
  progress.NeedNotify.Set(data.SkinType, true);
  gameAnalytics_.TrackItemGet(TypeName(data.SkinType), data.Id, 1, "rewarded", 0, kItemGetSource, profileModel_);
  CleanTemporaryData();
  // Paid for with an advertisement: on disk at once, not at some later save.
  QuillonCommon::SaveSystem::TrySave(profileModel_.DataContainer(), "the kept level skin");
}

void LevelSkinItemWindowModel::CleanTemporaryData() { profileModel_.ProgressData().ClearLatestTemporarySkin(); }

void LevelSkinItemWindowModel::RevertSkinData() {
  profileModel_.ProgressData().RevertLatestTemporarySkin();
  // The equip saves when it changes the skin; the ended trial must reach the file also when not.
  QuillonCommon::SaveSystem::TrySave(profileModel_.DataContainer(), "the level skin given back");
}

void LevelSkinItemWindowModel::RevertAllSkinData() { profileModel_.ProgressData().RevertTemporarySkinData(); }

}  // namespace UI::Windows::LevelSkinItemWindow
