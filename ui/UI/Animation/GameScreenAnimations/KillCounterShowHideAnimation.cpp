// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/GameScreenAnimations/KillCounterShowHideAnimation.h"

#include "platform/Clock.h"

namespace UI::Animation::GameScreenAnimations {

// Adds scale tweens to the base class's reset: a show grows the element from 0 past 1 and back, a
// hide shrinks it from 1 to 0. Show and Hide call the base first, because it kills running tweens
// and snaps the start pose.
void KillCounterShowHideAnimation::VirtualCreate() {
  BaseShowHideAnimation::VirtualCreate();
  startScaleShow = glm::vec3(0.f);
  startScaleHide = glm::vec3(1.f);
}

void KillCounterShowHideAnimation::Show() {
  BaseShowHideAnimation::Show();
  auto* rt = Element();
  if (!rt) return;
  // A multiplier of 2 stretches the show from 0.49 s to 0.98 s.
  const float m = durationMultiplier;
  NewShowSequence()
      .AppendInterval(0.16f * m)
      .Append(ScaleTo(*rt, glm::vec3(1.1f), 0.28f * m))
      .Append(ScaleTo(*rt, glm::vec3(1.f), 0.05f * m));
}

void KillCounterShowHideAnimation::Hide() {
  BaseShowHideAnimation::Hide();
  auto* rt = Element();
  if (!rt) return;
  ScaleTo(*rt, glm::vec3(0.f), 0.25f * durationMultiplier);
}

}  // namespace UI::Animation::GameScreenAnimations
