// SPDX-License-Identifier: MIT
// The skin shop's data: one cell per row of the three skin tables (weapons, trails, hands), in
// row order, with ownership and the equipped mark read from the progress record; equipping an
// owned skin; the random unlock of a skin nobody has claimed yet, for coins; the coins of a
// watched advertisement with its click counter and cool-down; the tabs' badges; and granting
// every skin (a debug tool).
//
// Ownership is the record's progress entry: none = buyable, below 1 = reserved for another way
// of getting it (rewarded and level-progression skins), 1 or more = owned. A random unlock
// writes the new entry and takes the coins together, in one save of the records: a refused
// payment unlocks nothing. The advertisement's click counter (and the start of its cool-down)
// is written in the same save as its coins.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/UI/Windows/ShopWindow/EShopWindowResultType.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/Ctor.h"
#include "platform/DateTime.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemData.h"

namespace UI::Windows::ShopWindow {

class ShopWindowModel {
 public:
  using ESkinType = ShopCategory::ESkinType;
  using ShopItemData = ShopItem::ShopItemData;
  using InjectCtor =
      platform::Ctor<DataEntities::Generated::WeaponsEntityData&, DataEntities::Generated::WeaponsTrailsEntityData&,
                     UserProfile::ProfileModel&, DataEntities::Generated::WeaponsHandsEntityData&>;

  /// Every argument must outlive the model.
  ShopWindowModel(DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                  DataEntities::Generated::WeaponsTrailsEntityData& trailsEntityData,
                  UserProfile::ProfileModel& profileModel,
                  DataEntities::Generated::WeaponsHandsEntityData& handsEntityData);

  /// Makes the three cell arrays from the tables and copies the equipped ids.
  void GenerateData();
  /// Re-reads ownership and the equipped ids into the arrays, in place.
  void UpdateData();
  void UpdateWeaponData();
  void UpdateTrailsData();
  void UpdateHandData();

  /// Equip an owned skin: nothing for the skin already equipped or one that is not owned;
  /// otherwise the record's equipped id changes (its listener applies the skin and saves) and
  /// the category's cells are refreshed.
  void TryEquipWeapon(const std::string& id);
  void TryEquipTrail(const std::string& id);
  void TryEquipHand(const std::string& id);

  /// Unlocks one skin of the category at random among those without a progress entry, for
  /// `price` coins: NoAvailable when every skin has an entry (an empty table too), NoMoney when
  /// the coins are short, None when the wallet refuses the payment (nothing unlocked), Success
  /// with the new skin owned, paid for, saved and equipped. `id` is the new skin's id (empty
  /// otherwise).
  EShopWindowResultType TryUnlockRandomWeaponSkin(float price, std::string& id);
  EShopWindowResultType TryUnlockRandomTrailSkin(float price, std::string& id);
  EShopWindowResultType TryUnlockRandomHandSkin(float price, std::string& id);

  /// Adds the coins through the wallet (reported and saved). False when the wallet refuses.
  bool ApplyReward(std::int32_t coinsCount);
  /// The coins of a watched advertisement: counts the click and, when the count reaches
  /// `maxClickCount`, starts the cool-down (count back to 0, the time of now) before the coins
  /// are added, so that the wallet's save writes the counter with the coins. When the wallet
  /// refuses, the counter and the time are put back. True when the coins were added.
  bool ApplyAdReward(std::int32_t coinsCount, std::int32_t maxClickCount);
  void IncrementAdClicked();
  void ResetAdClickCount();
  void UpdateLastAdClickedTime();

  void DisableNotify(ESkinType category);
  bool CheckNotify(ESkinType category) const;

  /// Every skin of the hand, trail and weapon tables gets progress 1. Not saved here.
  void UnlockAllSkins();

  platform::DateTime LastTimeClickedShopAd() const { return ProgressData().LastTimeClickedShopAd; }
  std::int32_t AdClickCount() const { return ProgressData().ShopAdClickCount; }
  UserProfile::UserProgressData& ProgressData() const { return profileModel_.ProgressData(); }
  UserProfile::ProfileModel& Profile() const { return profileModel_; }

  const std::vector<ShopItemData>& WeaponsItemsData() const { return weaponsItemsData; }
  const std::vector<ShopItemData>& TrailsItemData() const { return trailsItemData; }
  const std::vector<ShopItemData>& HandsItemData() const { return handsItemData; }
  /// The array of a category; empty for Unknown.
  const std::vector<ShopItemData>& ItemsOf(ESkinType category) const;

  std::vector<ShopItemData> weaponsItemsData;
  std::vector<ShopItemData> trailsItemData;
  std::vector<ShopItemData> handsItemData;
  std::string equippedWeaponId;
  std::string equippedTrailId;
  std::string equippedHandId;

 private:
  template <class Table, class NameOf>
  EShopWindowResultType TryUnlockRandom(const Table& table, UserProfile::UserProgressData::ProgressDictionary& progress,
                                        NameOf nameOf, float price, std::string& id);
  void Refresh(std::vector<ShopItemData>& items, const UserProfile::UserProgressData::ProgressDictionary& progress,
               std::string& equippedCopy, const std::string& equipped);

  DataEntities::Generated::WeaponsEntityData& weaponsEntityData_;
  DataEntities::Generated::WeaponsTrailsEntityData& trailsEntityData_;
  UserProfile::ProfileModel& profileModel_;
  DataEntities::Generated::WeaponsHandsEntityData& handsEntityData_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace UI::Windows::ShopWindow
