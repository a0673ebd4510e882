// SPDX-License-Identifier: MIT
// Data table of the time-based gifts: the gift chain of the reward system.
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

/// The row type of TimeBasedRewardEntityData, reached as TimeBasedRewardEntityData::TimeBasedReward.
struct TimeBasedRewardEntityDataRows {
  // A gift's waiting time and its reward. Rows hold no progress: nothing here records whether a
  // gift has been claimed or how much time has passed.
  class TimeBasedReward : public Dependencies::DataEntities::IDataEntity {
   public:
    TimeBasedReward() = default;
    // Nothing is validated, so a zero or negative time is stored as it is. For example, (1.5f, id,
    // 2) describes two of that reward after 90 seconds.
    TimeBasedReward(float timeMinutes, std::string rewardId, std::int32_t rewardCount)
        : timeMinutes_(timeMinutes), rewardId_(std::move(rewardId)), rewardCount_(rewardCount) {}

    /// Minutes until the gift is due.
    float TimeMinutes() const { return timeMinutes_; }
    const std::string& RewardId() const { return rewardId_; }
    std::int32_t RewardCount() const { return rewardCount_; }

    // Needs access to the private members, which it has as a static member of the row; a field
    // left out here would be unknown to the description.
    static void Describe(platform::ClassBuilder<TimeBasedReward>& c) {
      c.Name(platform::TypeTags::Nested("DataEntities.Generated.TimeBasedRewardEntityData", "TimeBasedReward"), "Game");
      c.Field("timeMinutes", &TimeBasedReward::timeMinutes_);
      c.Field("rewardId", &TimeBasedReward::rewardId_);
      c.Field("rewardCount", &TimeBasedReward::rewardCount_);
    }

   private:
    // A default-built row has no wait, an empty reward id and a count of zero until its fields are
    // filled.
    float timeMinutes_ = 0.f;
    std::string rewardId_;
    std::int32_t rewardCount_ = 0;
  };
};

// Inheriting the Rows struct makes the row type complete before the table template is instantiated
// with it, and also makes it reachable through this class's name.
class TimeBasedRewardEntityData
    : public TimeBasedRewardEntityDataRows,
      public Dependencies::DataEntities::DataEntitiesTable<TimeBasedRewardEntityData,
                                                           TimeBasedRewardEntityDataRows::TimeBasedReward> {
 public:
  static constexpr std::string_view MenuName = "Data Entities/TimeBasedRewardEntityData";
  static constexpr std::string_view ResourcePath = "Data/TimeBasedRewardEntityData";

  static void Describe(platform::ClassBuilder<TimeBasedRewardEntityData>& c) {
    c.Name("DataEntities.Generated.TimeBasedRewardEntityData", "Game");
    // Passes on the same builder that was just named, so the table's shared description is added
    // to this type's entry.
    DescribeTable(c);
  }
};

}  // namespace DataEntities::Generated
