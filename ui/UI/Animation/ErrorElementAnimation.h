// SPDX-License-Identifier: MIT
// The entrance of an error banner: it pops up from below, rises past the middle and fades out
// while it drifts to the top (1.99 s in all, on the real clock, so also while the game is
// paused). Runs whenever the component is enabled; a disable stops it where it is.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation {

class ErrorElementAnimation : public platform::Component {
 public:
  static constexpr float kStartY = -352.f;

  // ---- Set in the template ------------------------------------------------------------------
  platform::Ref<platform::RectTransform> animatedRT;
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Image> image;

  // ---- Recorded when the component is created -------------------------------------------------
  glm::vec2 startPosition{0.f};
  glm::vec3 startScale{0.f};
  platform::Color startTextColor;
  platform::Color targetTextColor;
  platform::Color startImageColor;
  platform::Color targetImageColor;
  platform::Sequence animationSequence;

  /// Kills its tweens, snaps the banner to its start pose and colours, and plays the entrance.
  void PlayAnimation();
  /// Kills the entrance and every tween of the banner.
  void KillAll();

  static void Describe(platform::ClassBuilder<ErrorElementAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI::Animation
