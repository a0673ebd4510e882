// SPDX-License-Identifier: MIT
// Data table of the skins that fill across won levels, in order, with the number of won levels
// that fills each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/Dependencies/DataEntities/DataEntitiesTable.h"
#include "foundation/Dependencies/DataEntities/IDataEntity.h"
#include "platform/TypeOf.h"
#include "platform/TypeTags.h"

namespace DataEntities::Generated {

/// The row type of LevelProgressionRewardEntityData, reached as
/// LevelProgressionRewardEntityData::LevelProgressionReward.
struct LevelProgressionRewardEntityDataRows {
  class LevelProgressionReward : public Dependencies::DataEntities::IDataEntity {
   public:
    LevelProgressionReward() = default;
    LevelProgressionReward(std::string id, std::int32_t countLevelForFull)
        : id_(std::move(id)), countLevelForFull_(countLevelForFull) {}

    /// The skin id; its category follows from the words "weapon", "trail" or "hand" in it.
    const std::string& Id() const { return id_; }
    /// Won levels that fill the skin's bar.
    std::int32_t CountLevelForFull() const { return countLevelForFull_; }

    static void Describe(platform::ClassBuilder<LevelProgressionReward>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.LevelProgressionRewardEntityData",
                                        "LevelProgressionReward"),
             "Game");
      c.Field("id", &LevelProgressionReward::id_);
      c.Field("countLevelForFull", &LevelProgressionReward::countLevelForFull_);
    }

   private:
    std::string id_;
    std::int32_t countLevelForFull_ = 0;
  };
};

class LevelProgressionRewardEntityData
    : public LevelProgressionRewardEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<
          LevelProgressionRewardEntityData, LevelProgressionRewardEntityDataRows::LevelProgressionReward> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/LevelProgressionRewardEntityData";
  static constexpr std::string_view ResourcePath = "Data/LevelProgressionRewardEntityData";

  static void Describe(platform::ClassBuilder<LevelProgressionRewardEntityData>& c) {
    c.Name("DataEntities.Generated.LevelProgressionRewardEntityData", "Game");
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated
