// SPDX-License-Identifier: MIT
// The kill counter's bounce on every kill: Play snaps the counter to the scale it had when the
// component was made and bounces it (1.7, 0.9, 1) in real time. Nothing happens on enable; a
// disable stops the bounce where it is.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::GameScreenAnimations {

class KIllCounterBounceAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animationRT;
  /// Recorded when the component is made.
  glm::vec3 startScale{1.f, 1.f, 1.f};
  platform::Sequence sequence;

  /// Restarts the bounce from the recorded scale.
  void Play();
  void KillAll();

  static void Describe(platform::ClassBuilder<KIllCounterBounceAnimation>& c);

 protected:
  void Awake() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::GameScreenAnimations
