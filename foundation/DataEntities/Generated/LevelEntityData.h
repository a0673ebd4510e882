// SPDX-License-Identifier: MIT
// Data table of levels: the scene of each level, its reward, the in-game shop's skin category,
// the boss flag and the level type. Every level list (the ordinary one and the A/B lists) is
// one such table.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "foundation/Dependencies/DataEntities/DataEntitiesTable.h"
#include "foundation/Dependencies/DataEntities/IDataEntity.h"
#include "platform/TypeOf.h"
#include "platform/TypeTags.h"

namespace DataEntities::Generated {

/// The row types of LevelEntityData, reached as LevelEntityData::Level and LevelEntityData::RewardData.
struct LevelEntityDataRows {
  class RewardData {
   public:
    RewardData() = default;
    RewardData(std::int32_t money, std::string itemType, std::string itemId, std::int32_t moneyPerElimination)
        : money_(money),
          itemType_(std::move(itemType)),
          itemId_(std::move(itemId)),
          moneyPerElimination_(moneyPerElimination) {}

    /// Coins of a money reward.
    std::int32_t Money() const { return money_; }
    /// The kind of the reward: contains "Weapon", "Trail", "Hand", "Money", "Gift" or "None".
    const std::string& ItemType() const { return itemType_; }
    /// The skin id of a skin reward.
    const std::string& ItemId() const { return itemId_; }
    /// Coins per knocked-out enemy in the success result.
    std::int32_t MoneyPerElimination() const { return moneyPerElimination_; }

    static void Describe(platform::ClassBuilder<RewardData>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.LevelEntityData", "RewardData"), "Game");
      c.Field("money", &RewardData::money_);
      c.Field("itemType", &RewardData::itemType_);
      c.Field("itemId", &RewardData::itemId_);
      c.Field("moneyPerElimination", &RewardData::moneyPerElimination_);
    }

   private:
    std::int32_t money_ = 0;
    std::string itemType_;
    std::string itemId_;
    std::int32_t moneyPerElimination_ = 0;
  };

  class Level : public Dependencies::DataEntities::IDataEntity {
   public:
    Level() = default;
    Level(std::string sceneName, RewardData reward, std::string shopTypeAvailable, bool isBossFight,
          std::string levelType)
        : sceneName_(std::move(sceneName)),
          reward_(std::move(reward)),
          shopTypeAvailable_(std::move(shopTypeAvailable)),
          isBossFight_(isBossFight),
          levelType_(std::move(levelType)) {}

    /// The level's scene, loaded additively.
    const std::string& SceneName() const { return sceneName_; }
    const RewardData& Reward() const { return reward_; }
    /// The skin category of the in-game shop stop: contains "Weapon", "Trail" or "Hand".
    const std::string& ShopTypeAvailable() const { return shopTypeAvailable_; }
    bool IsBossFight() const { return isBossFight_; }
    const std::string& LevelType() const { return levelType_; }

    static void Describe(platform::ClassBuilder<Level>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.LevelEntityData", "Level"), "Game");
      c.Field("sceneName", &Level::sceneName_);
      c.Field("reward", &Level::reward_);
      c.Field("shopTypeAvailable", &Level::shopTypeAvailable_);
      c.Field("isBossFight", &Level::isBossFight_);
      c.Field("levelType", &Level::levelType_);
    }

   private:
    std::string sceneName_;
    RewardData reward_;
    std::string shopTypeAvailable_;
    bool isBossFight_ = false;
    std::string levelType_;
  };
};

class LevelEntityData
    : public LevelEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<LevelEntityData, LevelEntityDataRows::Level> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/LevelEntityData";
  /// The ordinary level list.
  static constexpr std::string_view ResourcePath = "Data/LevelEntityData";

  /// Every level list needs a row: the level index is the level counter modulo the row count.
  void Validate(std::string_view assetName) const {
    if (entities.empty())
      throw std::runtime_error(fmt::format("Level list '{}' has no levels; it needs at least one row", assetName));
  }

  static void Describe(platform::ClassBuilder<LevelEntityData>& c) {
    c.Name("DataEntities.Generated.LevelEntityData", "Game");
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated
