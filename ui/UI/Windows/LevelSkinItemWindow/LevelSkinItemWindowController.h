// SPDX-License-Identifier: MIT
// The window that offers to keep a skin picked up in the level, until its own screen is built:
// the skin tried in the level is taken off (it is not kept without the offer) and the main
// screen follows.
#pragma once

#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"

namespace UI::Windows::LevelSkinItemWindow {

class LevelSkinItemWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<LevelSkinItemWindowView>& c) {
    c.Name("UI.Windows.LevelSkinItemWindow.LevelSkinItemWindowView", "Game");
    DescribeFields(c);
  }
};

class LevelSkinItemWindowController : public StandIns::ReturningStandInController<LevelSkinItemWindowView> {
 public:
  using ReturningStandInController::ReturningStandInController;

 protected:
  void BeforeReturn(UserProfile::ProfileModel& profileModel) override;
};

}  // namespace UI::Windows::LevelSkinItemWindow
