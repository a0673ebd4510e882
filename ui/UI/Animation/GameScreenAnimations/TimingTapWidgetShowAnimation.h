// SPDX-License-Identifier: MIT
// The timing-tap widget's entrance whenever it is enabled: from (184, y0) at scale 0.7 it
// swings in to (-225, y0) stretched and settles at (-141, y0) and scale 1, in real time; y0 is
// the element's y when the component was made.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::GameScreenAnimations {

class TimingTapWidgetShowAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animatedRT;
  /// Recorded when the component is made.
  glm::vec2 startPosition{0.f, 0.f};
  platform::Sequence sequence;

  void KillAll();

  static void Describe(platform::ClassBuilder<TimingTapWidgetShowAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::GameScreenAnimations
