// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowModel.h"

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "platform/Log.h"

namespace UI::Windows::SkinProgressWindow {

// Keeps the progression skin's rules on top of the profile's progress record, which it holds by
// reference, so every change lands directly in the player's data. The record's cursor, a category
// and an id, selects the entry that the methods read and write. A showing calls UpdateData first
// to settle the cursor, then reads the skin, asks StepFor for the step and adds it. A claim or a
// skip ends the skin's turn: it writes the final entry, moves the cursor on and saves, in that
// order, because after the move the same calls would reach the next skin.
SkinProgressWindowModel::SkinProgressWindowModel(
    UserProfile::ProfileModel& profileModel, DataEntities::Generated::WeaponsEntityData& weapons,
    DataEntities::Generated::WeaponsTrailsEntityData& trails, DataEntities::Generated::WeaponsHandsEntityData& hands,
    Analytics::GameAnalytics& gameAnalytics,
    DataEntities::Generated::LevelProgressionRewardEntityData& levelProgression)
    : profileModel_(profileModel),
      weapons_(weapons),
      trails_(trails),
      hands_(hands),
      gameAnalytics_(gameAnalytics),
      levelProgression_(levelProgression),
      progressData(profileModel.ProgressData()) {}

float SkinProgressWindowModel::CurrentEntry() const {
  const auto* progress = progressData.ProgressOf(progressData.CurrentProgressionSkinCategory);
  float entry = 0.f;
  if (progress) progress->TryGetValue(progressData.CurrentProgressionSkinId, entry);
  return entry;
}

void SkinProgressWindowModel::UpdateData() {
  allSkinsUnlocked = progressData.AllProgressionSkinUnlocked();
  // A cursor left on a skin owned for good (a save from before claims moved it on reliably)
  // would offer that skin again and again; it moves on while some other skin is not owned.
  while (!allSkinsUnlocked && (progressData.CurrentProgressionSkinId.empty() || IsOwnedForGood(CurrentEntry()))) {
    // A copy, not a reference, since the call below changes the id it is compared with.
    const std::string before = progressData.CurrentProgressionSkinId;
    progressData.SetNextProgressionSkinId();
    allSkinsUnlocked = progressData.AllProgressionSkinUnlocked();
    // The cursor did not move, so another round would find the same skin and the loop would not
    // end.
    if (progressData.CurrentProgressionSkinId == before) break;
  }
}

SkinProgressData SkinProgressWindowModel::GetCurrentSkinProgressData() const {
  SkinProgressData data;
  const std::string& id = progressData.CurrentProgressionSkinId;
  auto fill = [&](ESkinType type, const auto* row, auto name) {
    data.Type = type;
    // Without a row the id stays empty, which the controller takes as the sign that this skin
    // cannot be shown.
    if (row) {
      data.Id = row->Id();
      data.Name = name(*row);
    }
    data.Percent = CurrentEntry();
  };
  switch (progressData.CurrentProgressionSkinCategory) {
    case ESkinType::Weapons:
      fill(ESkinType::Weapons, weapons_.FindById(id), [](const auto& r) { return r.WeaponName(); });
      break;
    case ESkinType::Trails:
      fill(ESkinType::Trails, trails_.FindById(id), [](const auto& r) { return r.TrailName(); });
      break;
    case ESkinType::Hands:
      fill(ESkinType::Hands, hands_.FindById(id), [](const auto& r) { return r.HandName(); });
      break;
    default:
      return data;
  }
  data.levelsCountForFull = DefaultLevelsForFull;
  for (const auto& row : levelProgression_.Entities())
    if (row.Id() == id) {
      data.levelsCountForFull = row.CountLevelForFull();
      break;
    }
  return data;
}

float SkinProgressWindowModel::StepFor(float percent, std::int32_t levelsForFull) {
  if (levelsForFull < 0) {
    platform::Log::Error("A progression skin needs {} won levels to fill: it fills at once", levelsForFull);
    levelsForFull = 0;
  }
  if (levelsForFull == 0) return FullValue - percent;  // an endless step: capped at once
  float step = 1.f / static_cast<float>(levelsForFull);
  // The second test matters for small steps. With 32 levels a step is 0.03125, and from 0.96875 it
  // reaches exactly 1 with 0.05 left, which is more than a step. Storing that 1 would mark the
  // skin as owned without a claim.
  if (FullValue - (step + percent) < step || step + percent >= 1.f) step = FullValue - percent;
  return step;
}

void SkinProgressWindowModel::AddProgressPercent(float step) {
  auto* progress = progressData.ProgressOf(progressData.CurrentProgressionSkinCategory);
  if (!progress) return;
  progress->Set(progressData.CurrentProgressionSkinId, CurrentEntry() + step);
}

bool SkinProgressWindowModel::TryUnlockAndEquip(ESkinType category, const std::string& id, const char* itemType) {
  // Written before the equipped test, so a skin that is already equipped also goes from a full
  // bar's 1.05 to the exact 1 of a claimed one. The category must have a progress dictionary; the
  // three callers pass fixed ones.
  progressData.ProgressOf(category)->Set(id, 1.f);
  if (progressData.EquippedIdOf(category) == id) return false;
  gameAnalytics_.TrackItemGet(itemType, id, 1, "rewarded", 0, kItemGetSource, profileModel_);
  progressData.SetEquippedIdOf(category, id);
  return true;
}

bool SkinProgressWindowModel::TryUnlockAndEquipWeapon(const std::string& id) {
  return TryUnlockAndEquip(ESkinType::Weapons, id, "weapon");
}
bool SkinProgressWindowModel::TryUnlockAndEquipTrail(const std::string& id) {
  return TryUnlockAndEquip(ESkinType::Trails, id, "trail");
}
bool SkinProgressWindowModel::TryUnlockAndEquipHand(const std::string& id) {
  return TryUnlockAndEquip(ESkinType::Hands, id, "hand");
}

void SkinProgressWindowModel::TryUnlockAndEquipCurrentProgressSkin() {
  const ESkinType category = progressData.CurrentProgressionSkinCategory;
  const std::string id = progressData.CurrentProgressionSkinId;
  bool equipped = false;
  switch (category) {
    case ESkinType::Weapons:
      equipped = TryUnlockAndEquipWeapon(id);
      break;
    case ESkinType::Trails:
      equipped = TryUnlockAndEquipTrail(id);
      break;
    case ESkinType::Hands:
      equipped = TryUnlockAndEquipHand(id);
      break;
    default:
      break;
  }
  // Only a newly equipped skin badges its tab; one that was equipped before changes nothing there.
  if (equipped) progressData.NeedNotify.Set(category, true);
  progressData.SetNextProgressionSkinId();
  // Paid for with an advertisement: on disk at once, also when the skin was equipped already
  // (then no equip saves it).
  Save("the progression skin's claim");
}

void SkinProgressWindowModel::ResetCurrentProgressIdAndGetNext() {
  auto* progress = progressData.ProgressOf(progressData.CurrentProgressionSkinCategory);
  if (progress) {
    // A full bar on offer holds 1.05, not 1, so it fails this test and is emptied, while a claimed
    // skin keeps its entry. The cursor moves on in both cases.
    if (IsOwnedForGood(CurrentEntry()))
      platform::Log::Warning("The progression skin '{}' is owned already: a skip leaves it owned",
                             progressData.CurrentProgressionSkinId);
    else
      progress->Set(progressData.CurrentProgressionSkinId, 0.f);
  }
  progressData.SetNextProgressionSkinId();
  Save("the progression skin's skip");
}

void SkinProgressWindowModel::Save(const char* occasion) {
  QuillonCommon::SaveSystem::TrySave(profileModel_.DataContainer(), occasion);
}

}  // namespace UI::Windows::SkinProgressWindow
