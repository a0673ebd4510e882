// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MainScreenAnimations/ShopButtonShowHideAnimation.h"

#include "platform/Clock.h"

namespace UI::Animation::MainScreenAnimations {

// Slides the shop button between x 257 at scale 0.7 and x -16 at full scale. VirtualCreate sets
// these two poses on top of the base's own; Show and Hide run the base's step first, then add
// their tweens if the element still exists.
void ShopButtonShowHideAnimation::VirtualCreate() {
  BaseShowHideAnimation::VirtualCreate();
  startPositionShow.x = 257.f;
  startPositionHide.x = -16.f;
  startScaleShow = glm::vec3(0.7f);
  startScaleHide = glm::vec3(1.f);
}

void ShopButtonShowHideAnimation::Show() {
  BaseShowHideAnimation::Show();
  auto* rt = Element();
  if (!rt) return;
  const float y = startPositionShow.y;
  // The button overshoots to x -96, 80 units past its rest at -16, then settles in 0.03 s. Each
  // Join runs beside the tween appended before it.
  NewShowSequence()
      .AppendInterval(0.25f)
      .Append(ScaleTo(*rt, {0.9f, 1.1f, 1.f}, 0.21f))
      .Join(MoveTo(*rt, {-96.f, y}, 0.21f))
      .Append(ScaleTo(*rt, glm::vec3(1.f), 0.03f))
      .Join(MoveTo(*rt, {-16.f, y}, 0.03f));
}

void ShopButtonShowHideAnimation::Hide() {
  BaseShowHideAnimation::Hide();
  auto* rt = Element();
  if (!rt) return;
  ScaleTo(*rt, glm::vec3(0.7f), 0.25f);
  MoveTo(*rt, {257.f, startPositionHide.y}, 0.25f);
}

}  // namespace UI::Animation::MainScreenAnimations
