// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"

#include "platform/Forget.h"

namespace UI::Windows::InGameShopWindow {

InGameShopWindowController::InGameShopWindowController(
    platform::SignalBus& signalBus,
    WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider)
    : signalBus_(signalBus), hideModalWindowCommandProvider_(hideModalWindowCommandProvider) {}

void InGameShopWindowController::DoInitialize() {
  StandInWindowController::DoInitialize();
  restart_ = signalBus_.SubscribeScoped<Signals::RestartLevelSignal>([this](const Signals::RestartLevelSignal&) {
    if (WindowView->GetGameObject().ActiveSelf()) platform::RunAndForget([this] { return Close(); });
  });
}

void InGameShopWindowController::DoDispose() {
  StandInWindowController::DoDispose();
  restart_.Reset();
}

platform::Task<void> InGameShopWindowController::Close() {
  signalBus_.Fire(Signals::InGameShopSignal{false});
  co_await hideModalWindowCommandProvider_.Create()->Execute();
}

}  // namespace UI::Windows::InGameShopWindow
