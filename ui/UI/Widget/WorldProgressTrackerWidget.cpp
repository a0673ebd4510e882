// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/WorldProgressTrackerWidget.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sprites.h"

namespace UI::Widget {

namespace {

// Turns the player's level counter into a row of slot pictures and one end reward. Initialize
// passes the counter to Layout, which works out each slot's state and icon path without touching
// any object on screen; RewardIconPath supplies the reward paths from the level list and the skin
// tables. LoadIcon then makes a sprite of each path, with null for an empty one, and the items
// draw themselves. Constructor has to run first, because Layout and RewardIconPath use the stored
// pointers directly.
std::shared_ptr<platform::Sprite> LoadIcon(const std::string& path) {
  return path.empty() ? nullptr : platform::Sprites::LoadResource(path);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Scans the rows in order and takes the name of the first one with this id; an unknown id gives an
// empty name.
template <class Rows, class NameOf>
std::string SkinName(const Rows& rows, const std::string& id, NameOf nameOf) {
  for (const auto& row : rows)
    if (row.Id() == id) return nameOf(row);
  return {};
}

}  // namespace

// Only addresses are kept, so the six objects must outlive the widget's use of them.
void WorldProgressTrackerWidget::Constructor(Game::Levels::LevelsDataController& levelsDataController,
                                             UserProfile::ProfileModel& profileModel,
                                             DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData,
                                             DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                                             DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData,
                                             UI::Windows::InGameShopWindow::InGameShopModel& inGameShopModel) {
  levels_ = &levelsDataController;
  profile_ = &profileModel;
  hands_ = &weaponsHandsEntityData;
  weapons_ = &weaponsEntityData;
  trails_ = &weaponsTrailsEntityData;
  shop_ = &inGameShopModel;
}

// The kind is found by a case-sensitive search inside the type text, and the first match in the
// order below wins. A weapon reward whose row is named "Axe" gives
// "SkinsIcons/weapons/Axe_Active".
std::string WorldProgressTrackerWidget::RewardIconPath(int row) const {
  const auto& rows = levels_->GetLevelEntityData().Entities();
  // Layout can ask for rows past the table, so the range is tested before indexing.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return {};
  const auto& reward = rows[static_cast<std::size_t>(row)].Reward();
  const std::string& type = reward.ItemType();
  if (Contains(type, "Weapon"))
    return "SkinsIcons/weapons/" +
           SkinName(weapons_->Entities(), reward.ItemId(), [](const auto& r) { return r.WeaponName(); }) + "_Active";
  if (Contains(type, "Trail"))
    return "SkinsIcons/trails/" +
           SkinName(trails_->Entities(), reward.ItemId(), [](const auto& r) { return r.TrailName(); }) + "_Active";
  if (Contains(type, "Hand"))
    return "SkinsIcons/hands/" +
           SkinName(hands_->Entities(), reward.ItemId(), [](const auto& r) { return r.HandName(); }) + "_Active";
  if (Contains(type, "Money")) return MoneyIcon;
  if (Contains(type, "Gift")) return GiftIcon;
  return {};
}

// With 5 slots and g = 7 the block starts at 5: levels 5 and 6 are completed, 7 is current, 8 and
// 9 are locked.
std::vector<WorldProgressTrackerWidget::Slot> WorldProgressTrackerWidget::Layout(int g, std::string* endReward) const {
  using State = WorldProgressTrackerItem::ItemState;
  std::vector<Slot> slots;
  const int n = static_cast<int>(items.size());
  // Leaving here also keeps the divisions by n below from dividing by zero.
  if (n == 0) {
    if (endReward) endReward->clear();
    return slots;
  }
  // A counter below zero (a damaged save) is drawn as the first block.
  g = std::max(g, 0);
  const auto& rows = levels_->GetLevelEntityData().Entities();
  const int rowCount = static_cast<int>(rows.size());
  const int blockStart = g == 0 ? 0 : (g / n) * n;
  int pastEnd = 0;
  for (int i = 0; i < n; ++i) {
    const int c = blockStart + i;
    Slot slot;
    slot.state = c < g ? State::Completed : (c == g ? State::Current : State::Locked);
    if (c < rowCount) {
      slot.iconRow = slot.checkRow = c;
    } else {
      // With 5 slots, 12 rows and g = 10, the slot i = 2 shows level 12: x is 0, so the icon row
      // is 2 and the check row 0. The next slot, level 13, has x = 1 and gets icon row 3 and check
      // row 1.
      const int x = c % LoopedRowSpan;
      slot.iconRow = (x == 0 ? 0 : (x / n) * n) + i;
      slot.checkRow = pastEnd++;
    }
    // A table shorter than the tracker leaves check rows outside it: they have neither a boss
    // nor a shop.
    const bool checkInside = slot.checkRow < rowCount;
    // A boss hides a shop, and a shop hides the level's reward. The last slot gets no reward icon
    // of its own, since inside the table that reward is the one returned through endReward.
    if (checkInside && rows[static_cast<std::size_t>(slot.checkRow)].IsBossFight())
      slot.icon = BossIcon;
    else if (checkInside && shop_->CheckAvailable(slot.checkRow))
      slot.icon = ShopIcon;
    else if (i < n - 1)
      slot.icon = RewardIconPath(slot.iconRow);
    slots.push_back(std::move(slot));
  }
  // This row is not looped: once the block's last level lies past the table, the path is empty and
  // Initialize hides the end reward.
  if (endReward) *endReward = RewardIconPath(blockStart + n - 1);
  return slots;
}

void WorldProgressTrackerWidget::Initialize() {
  if (!Injected()) {
    platform::Log::Error("WorldProgressTrackerWidget: not injected; the tracker is not drawn");
    return;
  }
  std::string endReward;
  const std::vector<Slot> slots = Layout(profile_->GlobalLevelIndex(), &endReward);
  // Layout returns one slot per item, in the same order, so one index serves both lists.
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (auto* item = items[i].Get()) item->UpdateData(slots[i].state, LoadIcon(slots[i].icon));
  if (auto* reward = rewardItem.Get()) {
    const auto sprite = LoadIcon(endReward);
    // The current state is used for its look: full opacity and no check mark.
    if (sprite) reward->UpdateData(WorldProgressTrackerItem::ItemState::Current, sprite);
    reward->GetGameObject().SetActive(sprite != nullptr);
  }
}

void WorldProgressTrackerWidget::Describe(platform::ClassBuilder<WorldProgressTrackerWidget>& c) {
  c.Name("UI.Widget.WorldProgressTrackerWidget", "Game");
  c.Field("items", &WorldProgressTrackerWidget::items);
  c.Field("rewardItem", &WorldProgressTrackerWidget::rewardItem);
}

}  // namespace UI::Widget
