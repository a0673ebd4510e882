// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

namespace UI::Windows::SkinProgressWindow {

SkinProgressWindowController::SkinProgressWindowController(
    WindowsController::WindowsSystem& windowsController,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider)
    : windowsController_(windowsController), showWindowCommandProvider_(showWindowCommandProvider) {}

platform::Task<void> SkinProgressWindowController::Close() {
  co_await windowsController_.HideWindow();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

}  // namespace UI::Windows::SkinProgressWindow
