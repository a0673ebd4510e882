// SPDX-License-Identifier: MIT
// The reward of the level just won: which row of the level table is due, what it gives, and its
// claim. G is the count of levels won (ProfileModel::GlobalLevelIndex) and L the row count of the
// level table in play. Within the table the reward of row G - 1 is due; past its end the rewards
// of rows 0 to 4 come again in a cycle of six levels, and only their coin and gift rows count.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/Ctor.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowData.h"

namespace UI::Windows::LevelRewardWindow {

class LevelRewardWindowModel {
 public:
  /// Past the end of the table the rewards come again in a cycle of this many levels.
  static constexpr int kCycleLength = 6;

  using InjectCtor = platform::Ctor<UserProfile::ProfileModel&, Game::Levels::LevelsDataController&>;
  LevelRewardWindowModel(UserProfile::ProfileModel& userProfileModel,
                         Game::Levels::LevelsDataController& levelsDataController);

  /// The row whose reward is due after `g` levels won, with `rowCount` rows in the table: 0 for
  /// g <= 0, g - 1 within the table, the cycle row past its end; -1 when that row is not in the
  /// table (a cycle row of a table shorter than five rows).
  static int RowFor(std::int32_t g, int rowCount);
  /// Whether the window opens after `g` levels won, the last claim having stored
  /// `lastLevelRewardIndex`: never for g <= 0 or a claimed level; within the table for any row
  /// whose kind is not "None"; past its end only for a coin or gift row.
  static bool IsDue(std::int32_t g, std::int32_t lastLevelRewardIndex,
                    const DataEntities::Generated::LevelEntityData& table);

  /// Fills the data of the reward due now.
  void UpdateData();
  /// The row whose reward is due now (-1: none of the table).
  int GetIndex() const;
  /// Grants the current data and records the claim, both in one save of the records.
  void ApplyReward();
  const LevelRewardWindowData& CurrentData() const { return currentData; }

 private:
  UserProfile::ProfileModel& userProfileModel;
  UserProfile::UserProgressData& userProgressData;
  Game::Levels::LevelsDataController& levelsDataController;
  LevelRewardWindowData currentData;
};

}  // namespace UI::Windows::LevelRewardWindow
