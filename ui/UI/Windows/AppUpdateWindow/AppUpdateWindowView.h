// SPDX-License-Identifier: MIT
// The app-update prompt's view: a modal panel over the whole screen (a raycast-target
// background) with one button, which raises UpdateApplication. There is no close control.
#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"

namespace UI::Windows::AppUpdateWindow {

class AppUpdateWindowView : public Screens::Base::BaseWindowView {
 public:
  platform::Ref<platform::Button> updateButton;
  /// Raised by each tap of the update button.
  platform::Event<> UpdateApplication;

  static void Describe(platform::ClassBuilder<AppUpdateWindowView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription click_;
};

}  // namespace UI::Windows::AppUpdateWindow
