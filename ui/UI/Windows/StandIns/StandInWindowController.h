// SPDX-License-Identifier: MIT
// The controller of a stand-in window: its view's close (the button, or the view's own timer)
// runs Close, which each window defines. ReturnHome is the way back of the normal ones.
#pragma once

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/Forget.h"
#include "platform/Task.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::StandIns {

template <class TView>
class StandInWindowController : public Screens::Base::BaseWindowController<TView> {
 protected:
  void DoInitialize() override {
    close_ = this->WindowView->OnClose.SubscribeScoped([this] { platform::RunAndForget([this] { return Close(); }); });
  }
  void DoDispose() override { close_.Reset(); }
  virtual platform::Task<void> Close() = 0;

 private:
  platform::ScopedSubscription close_;
};

/// Hides the top normal window (the stand-in) and shows the window system's home window.
inline platform::Task<void> ReturnHome(WindowsController::Commands::HideWindowCommandProvider& hide,
                                       WindowsController::Commands::ShowWindowCommandProvider& show,
                                       WindowsController::WindowsSystem& windows) {
  co_await hide.Create()->Execute();
  co_await show.Create()->Execute(windows.HomeWindow());
}

/// A normal stand-in whose close returns to the home window, after `BeforeReturn` (what the
/// window does to the saved records on its way out; nothing by default).
template <class TView>
class ReturningStandInController : public StandInWindowController<TView> {
 public:
  using InjectCtor =
      platform::Ctor<UserProfile::ProfileModel&, WindowsController::Commands::HideWindowCommandProvider&,
                     WindowsController::Commands::ShowWindowCommandProvider&, WindowsController::WindowsSystem&>;
  ReturningStandInController(UserProfile::ProfileModel& profileModel,
                             WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
                             WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
                             WindowsController::WindowsSystem& windowsController)
      : profileModel_(profileModel),
        hideWindowCommandProvider_(hideWindowCommandProvider),
        showWindowCommandProvider_(showWindowCommandProvider),
        windowsController_(windowsController) {}

 protected:
  virtual void BeforeReturn(UserProfile::ProfileModel& /*profileModel*/) {}

 private:
  platform::Task<void> Close() override {
    BeforeReturn(profileModel_);
    return ReturnHome(hideWindowCommandProvider_, showWindowCommandProvider_, windowsController_);
  }

  UserProfile::ProfileModel& profileModel_;
  WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider_;
  WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider_;
  WindowsController::WindowsSystem& windowsController_;
};

}  // namespace UI::Windows::StandIns
