// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"

#include "platform/Forget.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"

namespace UI::Windows::LevelSkinItemWindow {

LevelSkinItemWindowController::LevelSkinItemWindowController(UserProfile::ProfileModel& profileModel, WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider, WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider)
    : profileModel_(profileModel), hideWindowCommandProvider_(hideWindowCommandProvider), showWindowCommandProvider_(showWindowCommandProvider) {}

void LevelSkinItemWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void LevelSkinItemWindowController::DoDispose() {
  close_.Reset();
}

platform::Task<void> LevelSkinItemWindowController::Close() {
  profileModel_.ProgressData().RevertTemporarySkinData();
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<MainScreen::MainScreenWindowController>();
}

}  // namespace UI::Windows::LevelSkinItemWindow
