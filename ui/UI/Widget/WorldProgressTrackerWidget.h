// SPDX-License-Identifier: MIT
// The main screen's progress tracker: the block of levels the player is in, one slot per level
// (completed, current, locked) with a boss, shop or reward icon, and the block's end reward.
//
// With g the levels won (ProfileModel::GlobalLevelIndex), n the slot count and R the rows of the
// level list in play, the block starts at a = floor(g / n) * n. Slot i shows level c = a + i.
// While c < R its row is c. Past the end of the table (the levels have looped) the icon row is
// A(c mod 6) + i, with A(0) = 0 and A(x) = floor(x / n) * n, and the boss and shop checks read
// the rows 0, 1, 2, ... in the order of the slots that are past the end. The 6 is a fixed
// number of the game, independent of the slot count.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsTrailsEntityData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Component.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/TypeOf.h"
#include "ui/UI/Widget/WorldProgressTrackerItem.h"

namespace UI::Widget {

class WorldProgressTrackerWidget : public platform::Component, public platform::Injectable<WorldProgressTrackerWidget> {
 public:
  static constexpr const char* BossIcon = "LevelRewardIcons/Boss";
  static constexpr const char* ShopIcon = "LevelRewardIcons/Shop";
  static constexpr const char* MoneyIcon = "LevelRewardIcons/Money";
  static constexpr const char* GiftIcon = "LevelRewardIcons/Gift";
  /// Past the end of the table the icon rows repeat over this many levels.
  static constexpr int LoopedRowSpan = 6;

  /// One slot per level of a block (set on the template; at least one).
  std::vector<platform::Ref<WorldProgressTrackerItem>> items;
  /// The block's end reward.
  platform::Ref<WorldProgressTrackerItem> rewardItem;

  /// The injection method, called by the context of the widget's scene (or the container that
  /// makes its template).
  void Constructor(Game::Levels::LevelsDataController& levelsDataController, UserProfile::ProfileModel& profileModel,
                   DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData,
                   DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                   DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData,
                   UI::Windows::InGameShopWindow::InGameShopModel& inGameShopModel);
  using ConstructorMethod = decltype(&WorldProgressTrackerWidget::Constructor);
  static const std::tuple<ConstructorMethod> InjectMethods;

  /// Redraws every slot and the end reward for the player's current block.
  void Initialize();

  /// What one slot shows, for a given g: its state, the rows its icon and its checks read, and
  /// its icon's resource path ("" for none).
  struct Slot {
    WorldProgressTrackerItem::ItemState state = WorldProgressTrackerItem::ItemState::Locked;
    int iconRow = 0;
    int checkRow = 0;
    std::string icon;
  };
  /// The slots of the block of g; `endReward` gets the end reward's resource path ("" for none).
  std::vector<Slot> Layout(int g, std::string* endReward = nullptr) const;
  /// The resource path of a row's reward icon; "" when the row is outside the table or its
  /// reward names no known kind.
  std::string RewardIconPath(int row) const;

  static void Describe(platform::ClassBuilder<WorldProgressTrackerWidget>& c);

 private:
  bool Injected() const { return levels_ && profile_ && shop_; }

  Game::Levels::LevelsDataController* levels_ = nullptr;
  UserProfile::ProfileModel* profile_ = nullptr;
  DataEntities::Generated::WeaponsHandsEntityData* hands_ = nullptr;
  DataEntities::Generated::WeaponsEntityData* weapons_ = nullptr;
  DataEntities::Generated::WeaponsTrailsEntityData* trails_ = nullptr;
  UI::Windows::InGameShopWindow::InGameShopModel* shop_ = nullptr;
};

inline const std::tuple<WorldProgressTrackerWidget::ConstructorMethod> WorldProgressTrackerWidget::InjectMethods{
    &WorldProgressTrackerWidget::Constructor};

}  // namespace UI::Widget
