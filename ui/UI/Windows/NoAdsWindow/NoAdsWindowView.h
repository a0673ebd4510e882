// SPDX-License-Identifier: MIT
// The no-ads window's view: a full-screen panel; a click anywhere on it, or the back action,
// raises Close.
#pragma once

#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeOf.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"

namespace UI::Windows::NoAdsWindow {

class NoAdsWindowView : public Screens::Base::BaseWindowView, public platform::IPointerClickHandler {
 public:
  platform::Event<> Close;

  void OnPointerClick(const platform::PointerEventData& eventData) override;
  /// The whole panel is its close button.
  bool PressBack() override {
    Close.Invoke();
    return true;
  }

  static void Describe(platform::ClassBuilder<NoAdsWindowView>& c);
};

}  // namespace UI::Windows::NoAdsWindow
