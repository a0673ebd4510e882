// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"

#include "platform/Forget.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"

namespace UI::Windows::LevelRewardWindow {

LevelRewardWindowController::LevelRewardWindowController(UserProfile::ProfileModel& profileModel, WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider, WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider)
    : profileModel_(profileModel), hideWindowCommandProvider_(hideWindowCommandProvider), showWindowCommandProvider_(showWindowCommandProvider) {}

void LevelRewardWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void LevelRewardWindowController::DoDispose() {
  close_.Reset();
}

platform::Task<void> LevelRewardWindowController::Close() {
  profileModel_.ProgressData().LastLevelRewardIndex = profileModel_.GlobalLevelIndex() - 1;
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<MainScreen::MainScreenWindowController>();
}

}  // namespace UI::Windows::LevelRewardWindow
