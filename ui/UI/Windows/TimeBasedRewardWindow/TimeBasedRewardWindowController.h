// SPDX-License-Identifier: MIT
// The time-based gift window, until its own screen is built: a modal whose button hides it.
#pragma once

#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::TimeBasedRewardWindow {

// Pairs a view that adds only its registered name to the shared one with a controller that defines
// what closing means. The base controller ties Close to the view's OnClose, so the button and the
// timer both end in the modal hide. That hide takes whatever is on top of the modal stack, so this
// window has to be opened with a modal show.
class TimeBasedRewardWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<TimeBasedRewardWindowView>& c) {
    c.Name("UI.Windows.TimeBasedRewardWindow.TimeBasedRewardWindowView", "Game");
    DescribeFields(c);
  }
};

class TimeBasedRewardWindowController : public StandIns::StandInWindowController<TimeBasedRewardWindowView> {
 public:
  using InjectCtor = platform::Ctor<WindowsController::Commands::HideModalWindowCommandProvider&>;
  TimeBasedRewardWindowController(
      WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider);

 private:
  platform::Task<void> Close() override;
  // Held by reference, so the provider must outlive the controller.
  WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider_;
};

}  // namespace UI::Windows::TimeBasedRewardWindow
