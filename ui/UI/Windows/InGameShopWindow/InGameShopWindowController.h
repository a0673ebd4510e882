// SPDX-License-Identifier: MIT
// The in-game shop stop, until its own screen is built: a modal whose skip closes the shop
// (InGameShopSignal with Active false, so the route goes on) and hides itself; a restart of the
// level closes it too.
#pragma once

#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/SignalBus.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::InGameShopWindow {

class InGameShopWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<InGameShopWindowView>& c) {
    c.Name("UI.Windows.InGameShopWindow.InGameShopWindowView", "Game");
    DescribeFields(c);
  }
};

class InGameShopWindowController : public StandIns::StandInWindowController<InGameShopWindowView> {
 public:
  using InjectCtor = platform::Ctor<platform::SignalBus&, WindowsController::Commands::HideModalWindowCommandProvider&>;
  InGameShopWindowController(
      platform::SignalBus& signalBus,
      WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider);

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  platform::Task<void> Close() override;
  platform::SignalBus& signalBus_;
  WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider_;
  platform::ScopedSubscription restart_;
};

}  // namespace UI::Windows::InGameShopWindow
