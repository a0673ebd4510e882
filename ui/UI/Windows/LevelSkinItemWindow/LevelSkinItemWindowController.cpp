// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"

#include "platform/Forget.h"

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

void LevelSkinItemWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void LevelSkinItemWindowController::DoDispose() { close_.Reset(); }

platform::Task<void> LevelSkinItemWindowController::Close() {
  profileModel_.ProgressData().RevertTemporarySkinData();
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

}  // namespace UI::Windows::LevelSkinItemWindow
