// SPDX-License-Identifier: MIT
// The x2 claim button jumps up from below with a squash whenever it is enabled (after 0.5 s),
// settles, then breathes (scale 1 to 0.8 and back) for as long as it stays enabled. Real time;
// times marked by durationMultiplier scale with it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

class ClaimX2ButtonAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animatedRT;
  float durationMultiplier = 1.f;
  /// The element's x when created, y fixed at -266.
  glm::vec2 startPosition{0.f, -266.f};
  glm::vec3 startScale{0.6f, 0.6f, 0.6f};
  platform::Sequence sequence;

  /// The breathing loop.
  void StartIddleAnimation();
  /// Kills the sequence and every tween of the element.
  void KillAll();

  static void Describe(platform::ClassBuilder<ClaimX2ButtonAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations
