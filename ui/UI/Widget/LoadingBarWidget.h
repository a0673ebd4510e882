// SPDX-License-Identifier: MIT
// The loading scene's progress bar: animates its fill from one progress to another in real
// time and, when a fill to 1 or more has finished, raises OnProgressBarFilled.
//
// Its two interface pieces are set in the scene file: the fill image (a Filled image whose fill
// amount is the progress) and the handle, whose anchors follow the fill's edge (its anchor x,
// min and max, is the progress; its anchored x is 0). A bar without one of them animates the
// other alone (logged once when it wakes).
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace UI::Widget {

class LoadingBarWidget : public platform::Component {
 public:
  /// Seconds of real time per fill animation (set by the authors).
  float fillingAnimationDuration = 0.5f;
  /// The fill image: how much of it shows is the progress.
  platform::Ref<platform::Image> loadingFillImage;
  /// The handle's rectangle, which follows the fill's edge.
  platform::Ref<platform::RectTransform> rtrHandle;

  /// Raised when a fill animation to 1 or more has ended.
  platform::Event<> OnProgressBarFilled;

  /// Stops the running fill animation (its end step does not run) and animates the progress
  /// from fromProgress to fillAmount with in-cubic easing on the unscaled clock: each step sets
  /// the handle's anchor x (min and max) to the progress, its anchored x to 0, and the fill
  /// amount to the progress.
  void UpdateProgress(float fillAmount, float fromProgress);

  static void Describe(platform::ClassBuilder<LoadingBarWidget>& c) {
    c.Name("UI.Widget.LoadingBarWidget", "Game");
    c.Field("fillingAnimationDuration", &LoadingBarWidget::fillingAnimationDuration);
    c.Field("loadingFillImage", &LoadingBarWidget::loadingFillImage);
    c.Field("rtrHandle", &LoadingBarWidget::rtrHandle);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Draw(float progress);
  platform::Tween fillTween_;
};

}  // namespace UI::Widget
