// SPDX-License-Identifier: MIT
// The player's saved progress (file UserProgressData.sav): the won-level counter, ownership and
// fill progress of every skin per category, the equipped hand, weapon and trail, the skin that
// fills across levels, the rate-us state, the shop-advertisement counter, the level-reward
// cursor and the session counter. It also holds the skins worn for a trial (one per category at
// most), saved with the equip that puts them on, so that the start after a crash takes them off.
//
// Progress values: an id without an entry is not owned (it can be bought, picked up or unlocked
// at random); 0 <= value < 1 is reserved (rewarded, filling); value >= 1 is owned (a bar may
// hold up to 1.05). A skin's category follows from the words in its id: "weapon", then "trail",
// then "hand" (case-sensitive, tested in that order).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DataEntities/Generated/LevelProgressionRewardEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/QuillonCommon/Common/Types/SerializableDictionary.h"
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "foundation/UserProfile/TemporarySkinData.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/TypeOf.h"

namespace UserProfile {

class UserProgressData : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  using ESkinType = UI::Windows::ShopWindow::ShopCategory::ESkinType;
  using ProgressDictionary = QuillonCommon::Common::Types::SerializableDictionary<std::string, float>;

  /// The tables give the default progress and the lookups; they must outlive the record.
  UserProgressData(const DataEntities::Generated::WeaponsEntityData& weapons,
                   const DataEntities::Generated::WeaponsTrailsEntityData& trails,
                   const DataEntities::Generated::WeaponsHandsEntityData& hands,
                   const DataEntities::Generated::LevelProgressionRewardEntityData& levelProgression);

  // Saved, in file order.
  ProgressDictionary WeaponsProgress;
  ProgressDictionary TrailsProgress;
  ProgressDictionary HandsProgress;
  /// The last level reward claimed (-1: none).
  std::int32_t LastLevelRewardIndex = -1;
  /// Per category: a new skin to point out on its shop tab.
  QuillonCommon::Common::Types::SerializableDictionary<ESkinType, bool> NeedNotify;
  /// The skin that fills across levels now ("" when none).
  std::string CurrentProgressionSkinId;
  ESkinType CurrentProgressionSkinCategory = ESkinType::Unknown;
  /// When the shop's coins-for-advertisement limit was last reached.
  platform::DateTime LastTimeClickedShopAd;
  std::int32_t ShopAdClickCount = 0;
  std::int32_t RateUsLastShownOnLevel = 0;

  /// The skin worn for a trial that was put on last (Overriden false: none is worn).
  ::UserProfile::TemporarySkinData TemporarySkinData;
  /// Trials still worn in the other categories, put on before TemporarySkinData in the same
  /// play, oldest first; never one of TemporarySkinData's category.
  std::vector<::UserProfile::TemporarySkinData> EarlierTemporarySkins;

  /// Raised with the new id when the equipped skin of the category changes. The record is not
  /// written here; the listener that applies the skin saves.
  platform::Event<const std::string&> WeaponIdChanged;
  platform::Event<const std::string&> TrailIdChanged;
  platform::Event<const std::string&> HandIdChanged;

  /// Levels won so far (ProfileModel::GlobalLevelIndex).
  std::int32_t LevelIndex() const { return currentlevelIndex_; }
  void SetLevelIndex(std::int32_t value) { currentlevelIndex_ = value; }
  bool RateUsSuccess() const { return rateUsSuccess_; }
  void SetRateUsSuccess(bool value) { rateUsSuccess_ = value; }
  /// Launch counter; the analytics add 1 per launch.
  std::int32_t SessionId() const { return sessionId_; }
  void SetSessionId(std::int32_t value) { sessionId_ = value; }
  /// UTC ticks (100 ns since 0001-01-01) of the session's start; saved, read by nothing.
  std::int64_t LastSessionTime() const { return lastSessionTime_; }
  void SetLastSessionTime(std::int64_t value) { lastSessionTime_ = value; }

  const std::string& EquippedWeaponId() const { return equippedWeaponId_; }
  const std::string& EquippedTrailId() const { return equippedTrailId_; }
  const std::string& EquippedHandId() const { return equippedHandId_; }
  /// Storing the id already equipped does nothing; another id is stored and its event raised.
  void SetEquippedWeaponId(const std::string& id);
  void SetEquippedTrailId(const std::string& id);
  void SetEquippedHandId(const std::string& id);

  /// Weapons, Trails or Hands by the first category word the id contains; Unknown otherwise.
  static ESkinType GetSkinTypeBy(std::string_view id);
  /// The progress dictionary of a category; null for Unknown.
  ProgressDictionary* ProgressOf(ESkinType category);
  const ProgressDictionary* ProgressOf(ESkinType category) const;
  /// The skin has progress of at least 1 in the category its id names.
  bool IsOwned(std::string_view id) const;

  /// isPremium of the first trail row with the id; false when none has it.
  bool CheckPremiumTrailBy(std::string_view id) const;
  /// Every rewarded row of the three skin tables without an entry gets progress 0.
  void UpdateRewardSkins();
  /// Every level-progression skin without an entry in its category gets progress 0 (ids that
  /// name no category are skipped).
  void UpdateProgressionSkins();
  /// UpdateProgressionSkins, then true when every level-progression skin that names a category
  /// is owned (also for an empty table).
  bool AllProgressionSkinUnlocked();
  /// Moves the cursor of the filling skin to the next level-progression skin that is not owned:
  /// from the one after the cursor to the end of the table; when there is none there and the
  /// skin under the cursor is owned, from the start of the table. An id that names no category
  /// counts as not owned. With no such skin the cursor stays.
  void SetNextProgressionSkinId();
  /// The equipped id of a category ("" for Unknown).
  const std::string& EquippedIdOf(ESkinType category) const;
  /// Equips through the category's change-raising property; nothing for Unknown.
  void SetEquippedIdOf(ESkinType category, const std::string& id);

  /// Some skin is worn for a trial.
  bool HasTemporarySkin() const { return TemporarySkinData.Overriden || !EarlierTemporarySkins.empty(); }
  /// Puts `id` on for a trial in `category` (Weapons, Trails or Hands; false and nothing done
  /// otherwise): the trial becomes TemporarySkinData, remembering the id to go back to, which is
  /// the one equipped before the category's first trial of the play (a second trial of the same
  /// category keeps it). A trial of another category stays worn. The record is changed before
  /// the equip, so the save that follows the equip writes both. Not saved here.
  bool PutOnTemporarySkin(ESkinType category, const std::string& id);
  /// Takes off every trial skin: each LastId goes back through the equip property of its
  /// category (so the change events fire), after the record is cleared (so a save made on those
  /// events no longer holds a trial). Not saved here.
  void RevertTemporarySkinData();
  /// Takes off the trial of TemporarySkinData only; the newest earlier one, if any, takes its
  /// place. Not saved here.
  void RevertLatestTemporarySkin();
  /// Ends the trial of TemporarySkinData without touching the equipped ids (the skin is kept);
  /// the newest earlier one, if any, takes its place. Not saved here.
  void ClearLatestTemporarySkin();

  void InitDefaultData() override;

  static void Describe(platform::ClassBuilder<UserProgressData>& c);

 private:
  void SetEquipped(std::string& stored, const std::string& id, const platform::Event<const std::string&>& changed);
  template <class Table>
  void SetDefaultProgress(const Table& table, ProgressDictionary& progress, std::string& equipped, const char* what);

  const DataEntities::Generated::WeaponsEntityData* weapons_;
  const DataEntities::Generated::WeaponsTrailsEntityData* trails_;
  const DataEntities::Generated::WeaponsHandsEntityData* hands_;
  const DataEntities::Generated::LevelProgressionRewardEntityData* levelProgression_;

  std::int32_t currentlevelIndex_ = 0;
  bool rateUsSuccess_ = false;
  std::string equippedWeaponId_;
  std::string equippedTrailId_;
  std::string equippedHandId_;
  std::int64_t lastSessionTime_ = 0;
  std::int32_t sessionId_ = 0;
};

}  // namespace UserProfile
