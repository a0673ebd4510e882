// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/TimeBasedRewardWindow/TimeBasedRewardWindowController.h"

#include "platform/Forget.h"

namespace UI::Windows::TimeBasedRewardWindow {

TimeBasedRewardWindowController::TimeBasedRewardWindowController(
    WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider)
    : hideModalWindowCommandProvider_(hideModalWindowCommandProvider) {}

void TimeBasedRewardWindowController::DoInitialize() {
  close_ = WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
}

void TimeBasedRewardWindowController::DoDispose() { close_.Reset(); }

platform::Task<void> TimeBasedRewardWindowController::Close() {
  co_await hideModalWindowCommandProvider_.Create()->Execute();
}

}  // namespace UI::Windows::TimeBasedRewardWindow
