// SPDX-License-Identifier: MIT
// The in-game shop's model: whether a level offers the shop stop on its route, the three offers
// of a visit (two skins for coins at prices rolled from the settings table, one for watching an
// advertisement) and their unlocks. The route and the stand ask it for the level being played,
// the main screen for the level slots it draws, the shop window for the offers. One shared
// instance for the run (a level started without the splash scene binds its own).
//
// A skin is for sale ("locked") while its category's progress dictionary has no entry for it; an
// entry of any value, even the 0 of a reserved reward skin, takes it out of the shop. An unlock
// writes the progress entry and the skin shop's badge before it equips the skin, so the save that
// the equip starts holds them, and the records are saved at once.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DataEntities/Generated/InGameShopSettingsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopItem/InGameShopItemData.h"
#include "foundation/UI/Windows/ShopWindow/EShopWindowResultType.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"

namespace UI::Windows::InGameShopWindow {

class InGameShopModel : public platform::IInitializable, public platform::IDisposable {
 public:
  using ESkinType = ShopWindow::ShopCategory::ESkinType;
  using EShopWindowResultType = ShopWindow::EShopWindowResultType;
  using InGameShopItemData = InGameShopItem::InGameShopItemData;
  /// The shop offers this many different skins, so it needs at least this many to sell.
  static constexpr int kOfferCount = 3;

  /// A skin that is for sale: its catalog id and name.
  struct LockedSkin {
    std::string id;
    std::string name;
  };

  using InjectCtor = platform::Ctor<Game::Levels::LevelsDataController&, UserProfile::ProfileModel&,
                                    const DataEntities::Generated::WeaponsEntityData&,
                                    const DataEntities::Generated::WeaponsTrailsEntityData&,
                                    const DataEntities::Generated::WeaponsHandsEntityData&,
                                    const DataEntities::Generated::InGameShopSettingsEntityData&>;
  /// Every argument must outlive the model.
  InGameShopModel(Game::Levels::LevelsDataController& levelsDataController, UserProfile::ProfileModel& profileModel,
                  const DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                  const DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData,
                  const DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData,
                  const DataEntities::Generated::InGameShopSettingsEntityData& settingsEntityData);

  /// Whether the level at `levelIndex` of the level list in play offers the shop: its
  /// shopTypeAvailable names a category by containing "Weapon", else "Trail", else "Hand"
  /// (case-sensitive, the first found decides), and at least kOfferCount skins of that category
  /// are for sale. An index outside the list is logged and answers false.
  bool CheckAvailable(int levelIndex) const;

  /// Rolls the offers of the level being played into ItemsData: three different skins of its
  /// category drawn at random, slot 0 priced by CalculatePriceFor(category, 1), slot 1 by
  /// CalculatePriceFor(category, 2), slot 2 the advertisement offer (price 0). Without a shop
  /// category, or with fewer than kOfferCount skins for sale, the offers stay as they were
  /// (logged).
  void UpdateData();
  const std::array<InGameShopItemData, kOfferCount>& ItemsData() const { return itemsData_; }
  /// The level being played (ProfileModel::LevelIndex).
  int GetIndex() const;

  /// Buys the offer with this id for coins: NoMoney, with nothing changed, when the coins do not
  /// cover its price (a balance equal to the price buys) or the wallet refuses the debit;
  /// NoAvailable, with nothing changed, when no offer has the id (logged); otherwise the coins
  /// are taken, the skin unlocked and equipped, the records saved, and Success.
  EShopWindowResultType TryGetAndEquipSkin(const std::string& id);
  /// Unlocks and equips the offer with this id for free (after a rewarded advertisement) and
  /// saves the records; an id that no offer has is logged and changes nothing.
  void ApplyRewardSkin(const std::string& id);

  /// A price of the category for button 1 (the first slot's range) or any other button (the
  /// second slot's range): min + step * r with r drawn from 0..(max - min) / step, so on the
  /// grid from min and never above max. 0 when no settings row's itemType contains the
  /// category's word; the range's minimum when the row's range is refused (step below 1 or max
  /// below min, logged when the table loads).
  int CalculatePriceFor(ESkinType skinType, int buttonNum);

  /// The skins of a category for sale, in catalog order; empty when fewer than kOfferCount.
  std::vector<LockedSkin> GetLockedWeapons() const;
  std::vector<LockedSkin> GetLockedTrails() const;
  std::vector<LockedSkin> GetLockedHands() const;

  /// The category a level's shopTypeAvailable names; Unknown when it names none.
  static ESkinType ShopCategoryOf(std::string_view shopTypeAvailable);
  /// How many skins of the category are for sale (0 for Unknown).
  int LockedCount(ESkinType category) const;

  void Initialize() override {}
  void Dispose() override {}

 private:
  std::vector<LockedSkin> LockedOf(ESkinType category) const;
  const InGameShopItemData* FindOffer(const std::string& id) const;
  /// Progress 1 and the category's badge, then the equip (whose event saves the records).
  void UnlockAndEquip(ESkinType type, const std::string& id);

  Game::Levels::LevelsDataController& levelsDataController_;
  UserProfile::ProfileModel& profileModel_;
  const DataEntities::Generated::WeaponsEntityData& weaponsEntityData_;
  const DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData_;
  const DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData_;
  const DataEntities::Generated::InGameShopSettingsEntityData& settingsEntityData_;
  std::array<InGameShopItemData, kOfferCount> itemsData_{};
  std::mt19937 random_{0x5eedu};
};

}  // namespace UI::Windows::InGameShopWindow
