// SPDX-License-Identifier: MIT
// The app-update prompt, shown as a modal window at start when the installed version is below
// the remote minimum. Each tap of its button opens the game's store page (the store address of
// AppVersionComparerSettings for this platform) with the platform's link opener; the prompt
// stays open.
#pragma once

#include "foundation/AppVersionComparer/AppVersionComparerSettings.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/AppUpdateWindow/AppUpdateWindowView.h"

namespace UI::Windows::AppUpdateWindow {

class AppUpdateWindowController : public Screens::Base::BaseWindowController<AppUpdateWindowView> {
 public:
  using InjectCtor = platform::Ctor<AppVersionComparer::AppVersionComparerSettings&>;
  explicit AppUpdateWindowController(AppVersionComparer::AppVersionComparerSettings& settings)
      : versionComparerSettings(settings) {}

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  /// Opens the store page; an address the opener refuses (none set, another scheme) is logged.
  void OnUpdateApplication();

  AppVersionComparer::AppVersionComparerSettings& versionComparerSettings;
  platform::ScopedSubscription updateApplication_;
};

}  // namespace UI::Windows::AppUpdateWindow
