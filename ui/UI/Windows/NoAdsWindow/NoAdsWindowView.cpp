// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/NoAdsWindow/NoAdsWindowView.h"

namespace UI::Windows::NoAdsWindow {

// Turns a click into Close, whatever its position or button since the event data is ignored, and
// registers the view with its base type.
void NoAdsWindowView::OnPointerClick(const platform::PointerEventData& /*eventData*/) { Close.Invoke(); }

void NoAdsWindowView::Describe(platform::ClassBuilder<NoAdsWindowView>& c) {
  c.Name("UI.Windows.NoAdsWindow.NoAdsWindowView", "Game");
  c.Base<Screens::Base::BaseWindowView>();
}

}  // namespace UI::Windows::NoAdsWindow
