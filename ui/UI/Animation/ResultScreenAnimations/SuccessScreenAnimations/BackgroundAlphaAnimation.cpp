// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/BackgroundAlphaAnimation.h"

#include "platform/CanvasTweens.h"
#include "platform/Clock.h"
#include "platform/Tween.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

// Fades an image in from its own colour at zero alpha on each enable. Awake must read the colour
// before the first fade changes it; later enables reuse that stored pair, so a fade cut off
// halfway does not become the new target.
void BackgroundAlphaAnimation::Awake() {
  if (auto* img = image.Get()) {
    targetColor = img->color;
    startColor = img->color.WithAlpha(0.f);
  }
}

void BackgroundAlphaAnimation::KillAll() {
  if (auto* img = image.Get()) platform::Tween::KillByTarget(*img);
}

void BackgroundAlphaAnimation::OnEnable() {
  // Old tweens go first, or they would compete with the new one for the colour.
  KillAll();
  auto* img = image.Get();
  if (!img) return;
  img->color = startColor;
  platform::CanvasTweens::ColorTo(*img, targetColor, 0.3f).SetUpdate(platform::Clock::Real);
}

void BackgroundAlphaAnimation::Describe(platform::ClassBuilder<BackgroundAlphaAnimation>& c) {
  c.Name("UI.Animation.ResultScreenAnimations.SuccessScreenAnimations.BackgroundAlphaAnimation", "Game");
  c.Field("image", &BackgroundAlphaAnimation::image);
}

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations
