// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MainScreenAnimations/SwipeToPlayShowHideAnimation.h"

#include "platform/Clock.h"

namespace UI::Animation::MainScreenAnimations {

// Moves the play hint vertically between y -187 at scale 0.7 and y 250 at full scale, keeping its
// x. VirtualCreate sets both poses after the base's own setup; Show and Hide call the base first
// and add nothing more when there is no element.
void SwipeToPlayShowHideAnimation::VirtualCreate() {
  BaseShowHideAnimation::VirtualCreate();
  startPositionShow.y = -187.f;
  startPositionHide.y = 250.f;
  startScaleShow = glm::vec3(0.7f);
  startScaleHide = glm::vec3(1.f);
}

void SwipeToPlayShowHideAnimation::Show() {
  BaseShowHideAnimation::Show();
  auto* rt = Element();
  if (!rt) return;
  const float x = startPositionShow.x;
  // After 0.41 s the hint rises to y 299, 49 above its rest, stretched wide and flat, then drops
  // to 250 as its scale returns to 1.
  NewShowSequence()
      .AppendInterval(0.41f)
      .Append(ScaleTo(*rt, {1.1f, 0.9f, 1.f}, 0.25f))
      .Join(MoveTo(*rt, {x, 299.f}, 0.25f))
      .Append(ScaleTo(*rt, glm::vec3(1.f), 0.03f))
      .Join(MoveTo(*rt, {x, 250.f}, 0.03f));
}

void SwipeToPlayShowHideAnimation::Hide() {
  BaseShowHideAnimation::Hide();
  auto* rt = Element();
  if (!rt) return;
  ScaleTo(*rt, glm::vec3(0.7f), 0.25f).SetUpdate(platform::Clock::Game);
  MoveTo(*rt, {startPositionHide.x, -187.f}, 0.25f);
}

}  // namespace UI::Animation::MainScreenAnimations
