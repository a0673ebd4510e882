// SPDX-License-Identifier: MIT
// The level skin item window's view: the shared offer view (preview, header, advertisement,
// skip and continue buttons, effects, toast) set up for one worn skin.
#pragma once

#include "platform/TypeOf.h"
#include "ui/UI/Windows/SkinOffer/SkinOfferWindowView.h"

namespace UI::Windows::LevelSkinItemWindow {

class LevelSkinItemWindowView : public SkinOffer::SkinOfferWindowView {
 public:
  /// A showing's start: shine hidden, the advertisement button shown, the continue button hidden.
  void ResetForShow();
  /// The skip button's holder shown and its fade-in started.
  void UpdateData() { StartSkip(); }

  static void Describe(platform::ClassBuilder<LevelSkinItemWindowView>& c);
};

}  // namespace UI::Windows::LevelSkinItemWindow
