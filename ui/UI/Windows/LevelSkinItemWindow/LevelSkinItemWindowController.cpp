// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"

namespace UI::Windows::LevelSkinItemWindow {

LevelSkinItemWindowController::LevelSkinItemWindowController(
    UserProfile::ProfileModel& profileModel,
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    WindowsController::WindowsSystem& windowsController)
    : profileModel_(profileModel),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      windowsController_(windowsController) {}

platform::Task<void> LevelSkinItemWindowController::Close() {
  profileModel_.ProgressData().RevertTemporarySkinData();
  co_await StandIns::ReturnHome(hideWindowCommandProvider_, showWindowCommandProvider_, windowsController_);
}

}  // namespace UI::Windows::LevelSkinItemWindow
