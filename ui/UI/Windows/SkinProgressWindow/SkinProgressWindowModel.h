// SPDX-License-Identifier: MIT
// The skin that fills level by level: which one it is (the progress record's cursor), how far it
// has filled, one step per won level, and what a claim or a skip does to it.
//
// A skin's entry in its category's progress dictionary holds its fill: 0 when it joins, one step
// more per won level while it is the current skin, up to FullValue (1.05) at the filling step,
// which counts as owned for every other reader. A claim stores exactly 1 and equips it; a skip
// stores 0 again and moves on. An entry of exactly 1 therefore marks a skin owned for good
// (claimed, bought or kept), which the cursor leaves and a skip never takes away. Main thread.
#pragma once

#include <cstdint>

#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/Ctor.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressData.h"

namespace UI::Windows::SkinProgressWindow {

class SkinProgressWindowModel {
 public:
  using ESkinType = ShopWindow::ShopCategory::ESkinType;
  /// The most a bar stores; the step that would leave less than one more step below it goes
  /// straight to it.
  static constexpr float FullValue = 1.05f;
  /// The won levels that fill a skin without a row in the level-progression table.
  static constexpr std::int32_t DefaultLevelsForFull = 4;
  static constexpr const char* kItemGetSource = "skin_progress_window";

  using InjectCtor = platform::Ctor<UserProfile::ProfileModel&, DataEntities::Generated::WeaponsEntityData&,
                                    DataEntities::Generated::WeaponsTrailsEntityData&,
                                    DataEntities::Generated::WeaponsHandsEntityData&, Analytics::GameAnalytics&,
                                    DataEntities::Generated::LevelProgressionRewardEntityData&>;
  SkinProgressWindowModel(UserProfile::ProfileModel& profileModel, DataEntities::Generated::WeaponsEntityData& weapons,
                          DataEntities::Generated::WeaponsTrailsEntityData& trails,
                          DataEntities::Generated::WeaponsHandsEntityData& hands,
                          Analytics::GameAnalytics& gameAnalytics,
                          DataEntities::Generated::LevelProgressionRewardEntityData& levelProgression);

  bool AllSkinsUnlocked() const { return allSkinsUnlocked; }

  /// Whether every progression skin is owned; otherwise makes sure the cursor is on a skin: an
  /// empty cursor, or one resting on a skin owned for good (entry exactly 1) while others are
  /// not owned, is moved on.
  void UpdateData();
  /// The current skin: category, the table row's id and name, the stored entry, the level count
  /// of its progression row (DefaultLevelsForFull without one). All zero for a cursor of no
  /// category; no id when its category's table has no row for it.
  SkinProgressData GetCurrentSkinProgressData() const;
  /// The step of one won level for a bar at `percent` that fills in `levelsForFull` levels:
  /// 1 / levelsForFull in single precision, or what is left up to FullValue when less than
  /// one more step would be left below it, and also when the step fills the bar (so that a full
  /// bar on offer always stores more than 1).
  static float StepFor(float percent, std::int32_t levelsForFull);
  /// The current skin's entry += step (no upper clamp); nothing for a cursor of no category.
  void AddProgressPercent(float step);
  /// The claim: the current skin's entry := 1; when it is not the equipped one of its category,
  /// it is equipped, reported as got ("skin_progress_window") and its shop tab badged. Then the
  /// cursor moves on and the records are saved.
  void TryUnlockAndEquipCurrentProgressSkin();
  /// Entry := 1; false when `id` is the equipped weapon already, otherwise reported, equipped
  /// (through the change-raising property) and true. Trail and hand alike.
  bool TryUnlockAndEquipWeapon(const std::string& id);
  bool TryUnlockAndEquipTrail(const std::string& id);
  bool TryUnlockAndEquipHand(const std::string& id);
  /// The skip: the current skin's entry := 0, unless it is owned for good (exactly 1); then the
  /// cursor moves on and the records are saved.
  void ResetCurrentProgressIdAndGetNext();

  /// An entry that marks a skin owned for good, not a full bar on offer.
  static bool IsOwnedForGood(float entry) { return entry >= 1.f && entry <= 1.f; }

 private:
  bool TryUnlockAndEquip(ESkinType category, const std::string& id, const char* itemType);
  float CurrentEntry() const;
  void Save(const char* occasion);

  UserProfile::ProfileModel& profileModel_;
  DataEntities::Generated::WeaponsEntityData& weapons_;
  DataEntities::Generated::WeaponsTrailsEntityData& trails_;
  DataEntities::Generated::WeaponsHandsEntityData& hands_;
  Analytics::GameAnalytics& gameAnalytics_;
  DataEntities::Generated::LevelProgressionRewardEntityData& levelProgression_;
  UserProfile::UserProgressData& progressData;
  bool allSkinsUnlocked = false;
};

}  // namespace UI::Windows::SkinProgressWindow
