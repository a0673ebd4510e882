// SPDX-License-Identifier: MIT
// The skull of the death screen pops in (after 0.4 s, overshooting to 1.2) whenever it is
// enabled, then rocks and bobs for as long as it stays enabled. Real time, so it plays while the
// game is paused under the death window.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations::DeathScreenAnimation {

class SkullIconAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animatedRT;
  /// The element's anchored position and rotation when created; the scale starts at 0.
  glm::vec2 startPosition{0.f, 0.f};
  glm::vec3 startScale{0.f, 0.f, 0.f};
  glm::quat startRotation{1.f, 0.f, 0.f, 0.f};
  platform::Sequence sequence;

  /// The rocking loop.
  void StartIddleAnimation();
  /// Kills the sequence and every tween of the element.
  void KillAll();

  static void Describe(platform::ClassBuilder<SkullIconAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations::DeathScreenAnimation
