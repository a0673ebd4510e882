// SPDX-License-Identifier: MIT
// The level-reward window, until its own screen is built: it marks the completed level's reward
// as handed out (so the main screen does not offer it again) and returns to the main screen.
#pragma once

#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"

namespace UI::Windows::LevelRewardWindow {

class LevelRewardWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<LevelRewardWindowView>& c) {
    c.Name("UI.Windows.LevelRewardWindow.LevelRewardWindowView", "Game");
    DescribeFields(c);
  }
};

class LevelRewardWindowController : public StandIns::ReturningStandInController<LevelRewardWindowView> {
 public:
  using ReturningStandInController::ReturningStandInController;

 protected:
  void BeforeReturn(UserProfile::ProfileModel& profileModel) override;
};

}  // namespace UI::Windows::LevelRewardWindow
