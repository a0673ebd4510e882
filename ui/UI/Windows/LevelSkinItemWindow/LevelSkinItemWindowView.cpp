// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowView.h"

namespace UI::Windows::LevelSkinItemWindow {

// Puts the offer view into its starting state for a showing, and registers the view under its type
// name with the fields that DescribeFields adds.
void LevelSkinItemWindowView::ResetForShow() {
  SetActive(shineImage, false);
  SetActive(adsButton, true);
  SetActive(continueBtn, false);
}

void LevelSkinItemWindowView::Describe(platform::ClassBuilder<LevelSkinItemWindowView>& c) {
  c.Name("UI.Windows.LevelSkinItemWindow.LevelSkinItemWindowView", "Game");
  DescribeFields(c);
}

}  // namespace UI::Windows::LevelSkinItemWindow
