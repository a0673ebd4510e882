// SPDX-License-Identifier: MIT
// The skin-progress window, until its own screen is built: it pops itself from the window system
// directly and shows the main screen.
#pragma once

#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::SkinProgressWindow {

class SkinProgressWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<SkinProgressWindowView>& c) {
    c.Name("UI.Windows.SkinProgressWindow.SkinProgressWindowView", "Game");
    DescribeFields(c);
  }
};

class SkinProgressWindowController : public StandIns::StandInWindowController<SkinProgressWindowView> {
 public:
  using InjectCtor =
      platform::Ctor<WindowsController::WindowsSystem&, WindowsController::Commands::ShowWindowCommandProvider&>;
  SkinProgressWindowController(WindowsController::WindowsSystem& windowsController,
                               WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider);

 private:
  platform::Task<void> Close() override;
  WindowsController::WindowsSystem& windowsController_;
  WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider_;
};

}  // namespace UI::Windows::SkinProgressWindow
