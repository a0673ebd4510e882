// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"

namespace UI::Windows::LevelRewardWindow {

LevelRewardWindowController::LevelRewardWindowController(
    UserProfile::ProfileModel& profileModel,
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    WindowsController::WindowsSystem& windowsController)
    : profileModel_(profileModel),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      windowsController_(windowsController) {}

platform::Task<void> LevelRewardWindowController::Close() {
  profileModel_.ProgressData().LastLevelRewardIndex = profileModel_.GlobalLevelIndex() - 1;
  co_await StandIns::ReturnHome(hideWindowCommandProvider_, showWindowCommandProvider_, windowsController_);
}

}  // namespace UI::Windows::LevelRewardWindow
