// SPDX-License-Identifier: MIT
// The in-game shop's model: whether a level offers the shop stop on its route. The route asks it
// for the level being played, the main screen for the level slots it draws. One shared instance
// for the run (a level started without the splash scene binds its own).
#pragma once

#include <string_view>

#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"

namespace InGameShop {

class InGameShopModel : public platform::IInitializable, public platform::IDisposable {
 public:
  using ESkinType = UI::Windows::ShopWindow::ShopCategory::ESkinType;
  /// The shop offers this many different skins, so it needs at least this many to sell.
  static constexpr int kOfferCount = 3;

  using InjectCtor = platform::Ctor<Game::Levels::LevelsDataController&, UserProfile::ProfileModel&,
                                    const DataEntities::Generated::WeaponsEntityData&,
                                    const DataEntities::Generated::WeaponsTrailsEntityData&,
                                    const DataEntities::Generated::WeaponsHandsEntityData&>;
  /// Every argument must outlive the model.
  InGameShopModel(Game::Levels::LevelsDataController& levelsDataController, UserProfile::ProfileModel& profileModel,
                  const DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                  const DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData,
                  const DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData);

  /// Whether the level at `levelIndex` of the level list in play offers the shop: its
  /// shopTypeAvailable names a category by containing "Weapon", else "Trail", else "Hand"
  /// (case-sensitive, the first found decides), and at least kOfferCount skins of that category's
  /// table have no progress entry yet (an entry of any value, even 0, takes a skin out of the
  /// shop). An index outside the list is logged and answers false.
  bool CheckAvailable(int levelIndex) const;

  /// The category a level's shopTypeAvailable names; Unknown when it names none.
  static ESkinType ShopCategoryOf(std::string_view shopTypeAvailable);
  /// How many skins of the category have no progress entry (0 for Unknown).
  int LockedCount(ESkinType category) const;

  void Initialize() override {}
  void Dispose() override {}

 private:
  Game::Levels::LevelsDataController& levelsDataController_;
  UserProfile::ProfileModel& profileModel_;
  const DataEntities::Generated::WeaponsEntityData& weaponsEntityData_;
  const DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData_;
  const DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData_;
};

}  // namespace InGameShop
