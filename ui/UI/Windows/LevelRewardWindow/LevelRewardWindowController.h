// SPDX-License-Identifier: MIT
// The level-reward window, until its own screen is built: it marks the completed level's reward
// as handed out (so the main screen does not offer it again) and returns to the main screen.
#pragma once

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::LevelRewardWindow {

class LevelRewardWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<LevelRewardWindowView>& c) {
    c.Name("UI.Windows.LevelRewardWindow.LevelRewardWindowView", "Game");
    DescribeFields(c);
  }
};

class LevelRewardWindowController : public StandIns::StandInWindowController<LevelRewardWindowView> {
 public:
  using InjectCtor =
      platform::Ctor<UserProfile::ProfileModel&, WindowsController::Commands::HideWindowCommandProvider&,
                     WindowsController::Commands::ShowWindowCommandProvider&, WindowsController::WindowsSystem&>;
  LevelRewardWindowController(UserProfile::ProfileModel& profileModel,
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

}  // namespace UI::Windows::LevelRewardWindow
