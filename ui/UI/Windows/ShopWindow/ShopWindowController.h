// SPDX-License-Identifier: MIT
// The skin shop, until its own screen is built: its button returns to the main screen.
#pragma once

#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::ShopWindow {

class ShopWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<ShopWindowView>& c) {
    c.Name("UI.Windows.ShopWindow.ShopWindowView", "Game");
    DescribeFields(c);
  }
};

class ShopWindowController : public StandIns::StandInWindowController<ShopWindowView> {
 public:
  using InjectCtor =
      platform::Ctor<WindowsController::Commands::HideWindowCommandProvider&,
                     WindowsController::Commands::ShowWindowCommandProvider&, WindowsController::WindowsSystem&>;
  ShopWindowController(WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
                       WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
                       WindowsController::WindowsSystem& windowsController);

 private:
  platform::Task<void> Close() override;
  WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider_;
  WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider_;
  WindowsController::WindowsSystem& windowsController_;
};

}  // namespace UI::Windows::ShopWindow
