// SPDX-License-Identifier: MIT
// The result screen's background fades in from transparent to its own colour in 0.3 s of real
// time whenever it is enabled.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

class BackgroundAlphaAnimation : public platform::Component {
 public:
  platform::Ref<platform::Image> image;
  /// The image's colour when created, with alpha 0, and as it is.
  platform::Color startColor = platform::Color::Clear();
  platform::Color targetColor = platform::Color::White();

  /// Kills the tweens of the image.
  void KillAll();

  static void Describe(platform::ClassBuilder<BackgroundAlphaAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations
