// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/NoAdsWindow/NoAdsWindowController.h"

#include "platform/Forget.h"

namespace UI::Windows::NoAdsWindow {

// Closes the modal window when its view raises Close: DoInitialize subscribes to the event,
// DoDispose drops the subscription, and OnClose starts a newly created hide command without
// waiting for it.
NoAdsWindowController::NoAdsWindowController(
    WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider)
    : hideModalWindowCommandProvider_(hideModalWindowCommandProvider) {}

void NoAdsWindowController::DoInitialize() {
  // With no view there is nothing to subscribe to, and closeSubscription_ stays empty.
  if (NoAdsWindowView* view = WindowView.Get()) closeSubscription_ = view->Close.SubscribeScoped([this] { OnClose(); });
}

void NoAdsWindowController::DoDispose() { closeSubscription_.Reset(); }

void NoAdsWindowController::OnClose() { platform::Forget(hideModalWindowCommandProvider_.Create()->Execute()); }

}  // namespace UI::Windows::NoAdsWindow
