// SPDX-License-Identifier: MIT
// The shop's notification dot bounces for as long as it is enabled: up with a grow, down with a
// squash, back to rest and a short pause, looping on the real clock. Disabling it stops the loop
// where it is; enabling it again restarts from the rest pose.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::MainScreenAnimations {

class NotifyLoopAnimation : public platform::Component {
 public:
  /// The dot (set on the object template).
  platform::Ref<platform::RectTransform> animatedRT;
  /// The rest pose: the element's x when created, y fixed at -111.
  glm::vec2 startPosition{0.f, -111.f};
  platform::Sequence animationSequence;

  /// The enable behaviour: kill, snap to the rest pose, start the loop.
  void PlayAnimation();
  /// Kills the loop and every tween of the dot.
  void KillAll();

  static void Describe(platform::ClassBuilder<NotifyLoopAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override { PlayAnimation(); }
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::MainScreenAnimations
