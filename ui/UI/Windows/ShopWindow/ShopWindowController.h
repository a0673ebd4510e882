// SPDX-License-Identifier: MIT
// The skin shop, until its own screen is built: its button returns to the main screen.
#pragma once

#include "platform/TypeOf.h"
#include "ui/UI/Windows/StandIns/StandInWindowController.h"
#include "ui/UI/Windows/StandIns/StandInWindowView.h"

namespace UI::Windows::ShopWindow {

class ShopWindowView : public StandIns::StandInWindowView {
 public:
  static void Describe(platform::ClassBuilder<ShopWindowView>& c) {
    c.Name("UI.Windows.ShopWindow.ShopWindowView", "Game");
    DescribeFields(c);
  }
};

class ShopWindowController : public StandIns::ReturningStandInController<ShopWindowView> {
 public:
  using ReturningStandInController::ReturningStandInController;
};

}  // namespace UI::Windows::ShopWindow
