// SPDX-License-Identifier: MIT
// Data table of the daily bonuses of the reward system.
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

/// The row type of DailyBonusRewardEntityData, reached as DailyBonusRewardEntityData::DailyBonusReward.
struct DailyBonusRewardEntityDataRows {
  // One row, read-only to its users: there are no setters, so values arrive through the
  // constructor or through the fields registered in Describe.
  class DailyBonusReward : public Dependencies::DataEntities::IDataEntity {
   public:
    DailyBonusReward() = default;
    // The values are stored unchecked, so a zero or negative day or count is kept as given. The id
    // is taken by value and moved, which spares a second copy.
    DailyBonusReward(std::int32_t day, std::string rewardId, std::int32_t rewardCount)
        : day_(day), rewardId_(std::move(rewardId)), rewardCount_(rewardCount) {}

    std::int32_t Day() const { return day_; }
    const std::string& RewardId() const { return rewardId_; }
    std::int32_t RewardCount() const { return rewardCount_; }

    static void Describe(platform::ClassBuilder<DailyBonusReward>& c) {
      // The registered outer name is the table's, although the class is really nested in the Rows
      // struct; it matches how code reaches the type.
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.DailyBonusRewardEntityData", "DailyBonusReward"),
             "Game");
      // The registered names are plain strings, independent of the members: renaming day_ does not
      // change "day".
      c.Field("day", &DailyBonusReward::day_);
      c.Field("rewardId", &DailyBonusReward::rewardId_);
      c.Field("rewardCount", &DailyBonusReward::rewardCount_);
    }

   private:
    std::int32_t day_ = 0;
    std::string rewardId_;
    std::int32_t rewardCount_ = 0;
  };
};

// The row type comes from a separate base struct because a class cannot name its own nested types
// in its base list. The table template also receives this class itself as its first argument.
class DailyBonusRewardEntityData
    : public DailyBonusRewardEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<DailyBonusRewardEntityData,
                                                           DailyBonusRewardEntityDataRows::DailyBonusReward> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/DailyBonusRewardEntityData";
  static constexpr std::string_view ResourcePath = "Data/DailyBonusRewardEntityData";

  static void Describe(platform::ClassBuilder<DailyBonusRewardEntityData>& c) {
    c.Name("DataEntities.Generated.DailyBonusRewardEntityData", "Game");
    // Inherited from the table base, which has the shared part of the description; only the name
    // is specific to this table.
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated
