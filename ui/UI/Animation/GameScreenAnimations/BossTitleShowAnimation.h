// SPDX-License-Identifier: MIT
// The boss-fight banner's pass across the screen whenever it is enabled, in real time: it
// enters from (-947, y0) squashed, overshoots to (158, y0), settles at (0, y0), holds 0.28 s,
// leaves to (961, y0) and then deactivates its own element, so it plays once per activation.
// x0 and y0 are the element's anchored position when the component was made. Its tweens and its
// hold timer are known by the element, so one kill by element stops it all.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/TypeOf.h"

namespace UI::Animation::GameScreenAnimations {

class BossTitleShowAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animatedRT;
  /// Recorded when the component is made.
  glm::vec2 startPosition{0.f, 0.f};

  void KillAll();

  static void Describe(platform::ClassBuilder<BossTitleShowAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { KillAll(); }

 private:
  void Settle();
  void Leave();
};

}  // namespace UI::Animation::GameScreenAnimations
