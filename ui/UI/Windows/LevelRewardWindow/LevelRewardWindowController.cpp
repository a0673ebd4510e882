// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"

namespace UI::Windows::LevelRewardWindow {

void LevelRewardWindowController::BeforeReturn(UserProfile::ProfileModel& profileModel) {
  profileModel.ProgressData().LastLevelRewardIndex = profileModel.GlobalLevelIndex() - 1;
}

}  // namespace UI::Windows::LevelRewardWindow
