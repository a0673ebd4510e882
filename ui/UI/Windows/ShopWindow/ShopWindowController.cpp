// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"

#include "platform/Forget.h"

namespace UI::Windows::ShopWindow {

ShopWindowController::ShopWindowController(
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    WindowsController::WindowsSystem& windowsController)
    : hideWindowCommandProvider_(hideWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      windowsController_(windowsController) {}

void ShopWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void ShopWindowController::DoDispose() { close_.Reset(); }

platform::Task<void> ShopWindowController::Close() {
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

}  // namespace UI::Windows::ShopWindow
