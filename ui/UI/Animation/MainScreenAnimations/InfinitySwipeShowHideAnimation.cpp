// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MainScreenAnimations/InfinitySwipeShowHideAnimation.h"

#include "platform/Clock.h"

namespace UI::Animation::MainScreenAnimations {

// Pops the element in from scale 0 and shrinks it back on hide, leaving the position to the base
// class. The base calls in Show and Hide come first, since they would kill tweens started before
// them.
void InfinitySwipeShowHideAnimation::VirtualCreate() {
  BaseShowHideAnimation::VirtualCreate();
  startScaleShow = glm::vec3(0.f);
  startScaleHide = glm::vec3(1.f);
}

void InfinitySwipeShowHideAnimation::Show() {
  BaseShowHideAnimation::Show();
  auto* rt = Element();
  if (!rt) return;
  // Lasts 0.08 + 0.21 + 0.03 = 0.32 s; durationMultiplier is not applied.
  NewShowSequence()
      .AppendInterval(0.08f)
      .Append(ScaleTo(*rt, glm::vec3(1.1f), 0.21f))
      .Append(ScaleTo(*rt, glm::vec3(1.f), 0.03f));
}

void InfinitySwipeShowHideAnimation::Hide() {
  BaseShowHideAnimation::Hide();
  auto* rt = Element();
  if (!rt) return;
  ScaleTo(*rt, glm::vec3(0.f), 0.25f);
}

}  // namespace UI::Animation::MainScreenAnimations
