// SPDX-License-Identifier: MIT
// The level number's entrance whenever it is enabled: from (x0, 83) at scale 0.7 down to
// (x0, -186) squashed, then settling at (x0, -165.52) and scale 1, in real time; x0 is the
// element's x when the component was made. The times but the last scale step's are multiplied
// by durationMultiplier. The sequence has the element as its id, so a kill by element stops it.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::GameScreenAnimations {

class LevelNumberShowAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animatedRT;
  float durationMultiplier = 1.f;
  /// Recorded when the component is made.
  glm::vec2 startPosition{0.f, 0.f};
  platform::Sequence sequence;

  void KillAll();

  static void Describe(platform::ClassBuilder<LevelNumberShowAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::GameScreenAnimations
