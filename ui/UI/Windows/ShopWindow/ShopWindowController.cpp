// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"

#include "platform/Forget.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"

namespace UI::Windows::ShopWindow {

ShopWindowController::ShopWindowController(WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider, WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider)
    : hideWindowCommandProvider_(hideWindowCommandProvider), showWindowCommandProvider_(showWindowCommandProvider) {}

void ShopWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void ShopWindowController::DoDispose() {
  close_.Reset();
}

platform::Task<void> ShopWindowController::Close() {
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<MainScreen::MainScreenWindowController>();
}

}  // namespace UI::Windows::ShopWindow
