// SPDX-License-Identifier: MIT
#include "foundation/InGameShop/InGameShopModel.h"

#include <cstddef>

#include "platform/Log.h"

namespace InGameShop {
namespace {

// Decides whether a level offers the shop by counting the skins still locked. CheckAvailable turns
// an index into a level row, ShopCategoryOf turns that row's text into a category, and LockedCount
// picks the matching table and progress dictionary for CountWithoutEntry, which counts rows whose
// id has no key. Nothing is cached here, so each call goes by the tables and progress as they
// stand.
template <class Table>
int CountWithoutEntry(const Table& table, const UserProfile::UserProgressData::ProgressDictionary& progress) {
  int count = 0;
  for (const auto& row : table.Entities())
    if (!progress.ContainsKey(row.Id())) ++count;
  return count;
}

}  // namespace

InGameShopModel::InGameShopModel(Game::Levels::LevelsDataController& levelsDataController,
                                 UserProfile::ProfileModel& profileModel,
                                 const DataEntities::Generated::WeaponsEntityData& weaponsEntityData,
                                 const DataEntities::Generated::WeaponsTrailsEntityData& weaponsTrailsEntityData,
                                 const DataEntities::Generated::WeaponsHandsEntityData& weaponsHandsEntityData)
    : levelsDataController_(levelsDataController),
      profileModel_(profileModel),
      weaponsEntityData_(weaponsEntityData),
      weaponsTrailsEntityData_(weaponsTrailsEntityData),
      weaponsHandsEntityData_(weaponsHandsEntityData) {}

bool InGameShopModel::CheckAvailable(int levelIndex) const {
  const auto& levels = levelsDataController_.GetLevelEntityData().Entities();
  // The sign is tested first because -1 cast to size_t becomes a huge number. With 10 rows,
  // indices 0 to 9 pass and 10 is refused.
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levels.size()) {
    platform::Log::Error("The in-game shop was asked about level {}, but the level list in play has {} rows: no shop",
                         levelIndex, levels.size());
    return false;
  }
  const ESkinType category = ShopCategoryOf(levels[static_cast<std::size_t>(levelIndex)].ShopTypeAvailable());
  // With 5 rows of which 3 have progress, 2 are locked and there is no shop; with 2 in progress, 3
  // are locked and there is one.
  return category != ESkinType::Unknown && LockedCount(category) >= kOfferCount;
}

InGameShopModel::ESkinType InGameShopModel::ShopCategoryOf(std::string_view shopTypeAvailable) {
  // The order of the tests decides, not the position in the text: "HandTrail" gives Trails.
  if (shopTypeAvailable.find("Weapon") != std::string_view::npos) return ESkinType::Weapons;
  if (shopTypeAvailable.find("Trail") != std::string_view::npos) return ESkinType::Trails;
  if (shopTypeAvailable.find("Hand") != std::string_view::npos) return ESkinType::Hands;
  return ESkinType::Unknown;
}

int InGameShopModel::LockedCount(ESkinType category) const {
  const UserProfile::UserProgressData& progress = profileModel_.ProgressData();
  switch (category) {
    case ESkinType::Weapons:
      return CountWithoutEntry(weaponsEntityData_, progress.WeaponsProgress);
    case ESkinType::Trails:
      return CountWithoutEntry(weaponsTrailsEntityData_, progress.TrailsProgress);
    case ESkinType::Hands:
      return CountWithoutEntry(weaponsHandsEntityData_, progress.HandsProgress);
    default:
      return 0;
  }
}

}  // namespace InGameShop
