// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

#include "platform/Forget.h"

namespace UI::Windows::SkinProgressWindow {

SkinProgressWindowController::SkinProgressWindowController(
    WindowsController::WindowsSystem& windowsController,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider)
    : windowsController_(windowsController), showWindowCommandProvider_(showWindowCommandProvider) {}

void SkinProgressWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void SkinProgressWindowController::DoDispose() { close_.Reset(); }

platform::Task<void> SkinProgressWindowController::Close() {
  co_await windowsController_.HideWindow();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

}  // namespace UI::Windows::SkinProgressWindow
