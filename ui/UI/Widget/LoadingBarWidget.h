// SPDX-License-Identifier: MIT
// The loading scene's progress bar: animates its fill from one progress to another in real
// time and, when a fill to 1 or more has finished, raises OnProgressBarFilled.
//
// The bar's two interface pieces are kept as plain state here: the fill image's fill amount
// and the handle's rectangle (anchors and anchored position, in the parent's normalised and
// local units). A view reads them every frame.
#pragma once

#include "platform/TypeOf.h"

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Tween.h"

namespace UI::Widget {

class LoadingBarWidget : public platform::Component {
 public:
  /// The fill image: how much of it shows, 0..1.
  struct FillImage {
    float fillAmount = 0.f;
  };
  /// The handle's rectangle, which follows the fill's edge.
  struct HandleRect {
    glm::vec2 anchorMin{0.f, 0.f};
    glm::vec2 anchorMax{0.f, 1.f};
    glm::vec2 anchoredPosition{0.f, 0.f};
  };

  /// Seconds of real time per fill animation (set by the authors).
  float fillingAnimationDuration = 0.5f;
  FillImage loadingFillImage;
  HandleRect rtrHandle;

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
  }

 protected:
  void OnDestroy() override;

 private:
  void Draw(float progress);
  platform::Tween fillTween_;
};

}  // namespace UI::Widget
