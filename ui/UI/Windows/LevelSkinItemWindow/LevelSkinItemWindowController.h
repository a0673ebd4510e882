// SPDX-License-Identifier: MIT
// The window that offers to keep a skin picked up in the level, until its own screen is built:
// the skin tried in the level is taken off (it is not kept without the offer) and the main
// screen follows.
#pragma once

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::LevelSkinItemWindow {

class LevelSkinItemWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<LevelSkinItemWindowView>& c) {
    c.Name("UI.Windows.LevelSkinItemWindow.LevelSkinItemWindowView", "Game");
    DescribeFields(c);
  }
};

class LevelSkinItemWindowController : public StandIns::StandInWindowController<LevelSkinItemWindowView> {
 public:
  using InjectCtor =
      platform::Ctor<UserProfile::ProfileModel&, WindowsController::Commands::HideWindowCommandProvider&,
                     WindowsController::Commands::ShowWindowCommandProvider&, WindowsController::WindowsSystem&>;
  LevelSkinItemWindowController(UserProfile::ProfileModel& profileModel,
                                WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
                                WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
                                WindowsController::WindowsSystem& windowsController);

 private:
  platform::Task<void> Close() override;
  UserProfile::ProfileModel& profileModel_;
  WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider_;
  WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider_;
  WindowsController::WindowsSystem& windowsController_;
};

}  // namespace UI::Windows::LevelSkinItemWindow
