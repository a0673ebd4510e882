// SPDX-License-Identifier: MIT
// The no-ads window: a modal window that closes itself (through the hide-modal command) when
// its view is tapped anywhere.
#pragma once

#include "platform/Ctor.h"
#include "platform/Event.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/NoAdsWindow/NoAdsWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::NoAdsWindow {

class NoAdsWindowController : public Screens::Base::BaseWindowController<NoAdsWindowView> {
 public:
  using InjectCtor = platform::Ctor<WindowsController::Commands::HideModalWindowCommandProvider&>;

  explicit NoAdsWindowController(
      WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider);

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void OnClose();

  WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider_;
  platform::ScopedSubscription closeSubscription_;
};

}  // namespace UI::Windows::NoAdsWindow
