// SPDX-License-Identifier: MIT
// The skin progress window's view: the bar of the current skin's category (one bar per
// category, each a root with a fill image) with its percent label, over the shared offer view
// (preview, header, advertisement, skip and continue buttons, effects, toast).
//
// UpdateInfoProgressAnimated hides the offer, shows the category's bar at `start` (the continue
// button too when `end` is below 1), and fills it to `end` over `duration` seconds; at the end a
// full bar brings the advertisement button and the skip button with its fade-in, and the
// callback runs. The fill runs on the real clock, so a paused game does not hold the offer back.
#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/SkinOffer/SkinOfferWindowView.h"

namespace UI::Windows::SkinProgressWindow {

class SkinProgressWindowView : public SkinOffer::SkinOfferWindowView {
 public:
  platform::Ref<platform::GameObject> weaponProgressRoot;
  platform::Ref<platform::Image> weaponFilledImage;
  platform::Ref<platform::GameObject> trailProgressRoot;
  platform::Ref<platform::Image> trailFilledImage;
  platform::Ref<platform::GameObject> handProgressRoot;
  platform::Ref<platform::Image> handFilledImage;
  platform::Ref<platform::Text> percentText;

  void UpdateInfoProgressAnimated(float startValue, float endValue, float duration, std::function<void()> onComplete,
                                  ESkinType category);
  /// The category's bar becomes the current one (any other category keeps the previous choice);
  /// only the current bar is shown.
  void ShowCurrentProgress(ESkinType category);
  /// "{0}%" of value x 100 truncated toward zero; the current fill image at `value`.
  void UpdateInfoProgress(float value);
  /// As the shared view's, and the bar is hidden.
  void ShowPreview(ESkinType category) override;

  /// "{0}%" of the fraction, truncated toward zero.
  static std::string PercentLabel(float value);
  /// The bar's fill is running.
  bool IsFilling() const { return fill_.IsActive(); }

  static void Describe(platform::ClassBuilder<SkinProgressWindowView>& c);

 protected:
  void OnDisable() override;

 private:
  platform::Ref<platform::GameObject> currentRootProgress;
  platform::Ref<platform::Image> currentProgressFilled;
  platform::Tween fill_;
};

}  // namespace UI::Windows::SkinProgressWindow
