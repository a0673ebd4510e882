// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MainScreenAnimations/LevelLabelShowHideAnimation.h"

#include "platform/Clock.h"

namespace UI::Animation::MainScreenAnimations {

// Moves the element between y 121 and y -300 while scaling it, keeping the x recorded by the base
// class. The base VirtualCreate must run first, as it writes both whole positions and would
// overwrite these y values.
void LevelLabelShowHideAnimation::VirtualCreate() {
  BaseShowHideAnimation::VirtualCreate();
  startPositionShow.y = 121.f;
  startPositionHide.y = -300.f;
  startScaleShow = glm::vec3(0.7f);
  startScaleHide = glm::vec3(1.f);
}

void LevelLabelShowHideAnimation::Show() {
  BaseShowHideAnimation::Show();
  auto* rt = Element();
  if (!rt) return;
  const float x = startPositionShow.x;
  // The drop overshoots to -354, then rises 54 units to -300, the height where a hide starts.
  NewShowSequence()
      .AppendInterval(0.06f)
      .Append(ScaleTo(*rt, {1.1f, 0.9f, 1.f}, 0.21f))
      .Join(MoveTo(*rt, {x, -354.f}, 0.21f))
      .Append(ScaleTo(*rt, glm::vec3(1.f), 0.03f))
      .Join(MoveTo(*rt, {x, -300.f}, 0.03f));
}

void LevelLabelShowHideAnimation::Hide() {
  BaseShowHideAnimation::Hide();
  auto* rt = Element();
  if (!rt) return;
  // Scale and move are separate tweens that run together for 0.25 s.
  ScaleTo(*rt, glm::vec3(0.7f), 0.25f);
  MoveTo(*rt, {startPositionHide.x, 121.f}, 0.25f);
}

}  // namespace UI::Animation::MainScreenAnimations
