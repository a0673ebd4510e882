// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"

namespace UI::Windows::ShopWindow {

ShopWindowController::ShopWindowController(
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    WindowsController::WindowsSystem& windowsController)
    : hideWindowCommandProvider_(hideWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      windowsController_(windowsController) {}

platform::Task<void> ShopWindowController::Close() {
  co_await StandIns::ReturnHome(hideWindowCommandProvider_, showWindowCommandProvider_, windowsController_);
}

}  // namespace UI::Windows::ShopWindow
