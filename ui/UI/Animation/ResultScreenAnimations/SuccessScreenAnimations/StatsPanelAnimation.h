// SPDX-License-Identifier: MIT
// The stats panel of the success screen pops in (from scale 0, after 0.41 s, overshooting to
// 1.2) whenever it is enabled. Real time; times scale with durationMultiplier.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

class StatsPanelAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animationRT;
  float durationMultiplier = 1.f;
  glm::vec3 startScale{0.f, 0.f, 0.f};
  platform::Sequence sequence;

  void KillAll();

  static void Describe(platform::ClassBuilder<StatsPanelAnimation>& c);

 protected:
  void Awake() override { startScale = glm::vec3(0.f); }
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations
