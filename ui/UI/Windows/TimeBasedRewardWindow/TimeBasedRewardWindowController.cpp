// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/TimeBasedRewardWindow/TimeBasedRewardWindowController.h"

namespace UI::Windows::TimeBasedRewardWindow {

// Closes the gift window by making a new modal hide command and awaiting it, so that Close ends
// only when the hide has ended.
TimeBasedRewardWindowController::TimeBasedRewardWindowController(
    WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider)
    : hideModalWindowCommandProvider_(hideModalWindowCommandProvider) {}

platform::Task<void> TimeBasedRewardWindowController::Close() {
  co_await hideModalWindowCommandProvider_.Create()->Execute();
}

}  // namespace UI::Windows::TimeBasedRewardWindow
