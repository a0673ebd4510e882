// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"

#include "platform/Forget.h"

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

void LevelRewardWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void LevelRewardWindowController::DoDispose() { close_.Reset(); }

platform::Task<void> LevelRewardWindowController::Close() {
  profileModel_.ProgressData().LastLevelRewardIndex = profileModel_.GlobalLevelIndex() - 1;
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

}  // namespace UI::Windows::LevelRewardWindow
