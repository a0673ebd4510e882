// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/GameScreenAnimations/LevelNumberShowAnimation.h"

#include "ui/UI/Animation/GameScreenAnimations/ElementTweens.h"

namespace UI::Animation::GameScreenAnimations {

// Drops the element into place on each enable, with movement and scale paired inside one stored
// sequence. Only the x recorded in Awake is used; the heights are fixed, so a run cut short does
// not shift the next one.
void LevelNumberShowAnimation::Awake() {
  if (auto* element = animatedRT.Get()) startPosition = element->AnchoredPosition();
}

void LevelNumberShowAnimation::OnEnable() {
  KillAll();
  auto* element = animatedRT.Get();
  if (!element) return;
  const float m = durationMultiplier;
  const float x0 = startPosition.x;
  detail::Snap(*element, {x0, 83.f}, glm::vec3(0.7f));
  sequence = detail::NewSequence(*element).SetId(detail::Pose(*element));
  // Join runs a tween alongside the one just appended. With a multiplier of 1 the whole takes 0.08
  // + 0.28 + 0.05 = 0.41 s; with 2, the last move takes 0.1 s while its scale step still takes
  // 0.05 s.
  sequence.AppendInterval(0.08f * m)
      .Append(detail::ScaleTo(*element, {1.1f, 0.9f, 1.f}, 0.28f * m))
      .Join(detail::MoveTo(*element, {x0, -186.f}, 0.28f * m))
      .Append(detail::ScaleTo(*element, glm::vec3(1.f), 0.05f))
      .Join(detail::MoveTo(*element, {x0, -165.52f}, 0.05f * m));
}

void LevelNumberShowAnimation::KillAll() {
  platform::Tween stored = sequence;
  sequence = {};
  detail::KillElement(stored, animatedRT.Get());
}

void LevelNumberShowAnimation::Describe(platform::ClassBuilder<LevelNumberShowAnimation>& c) {
  c.Name("UI.Animation.GameScreenAnimations.LevelNumberShowAnimation", "Game");
  c.Field("animatedRT", &LevelNumberShowAnimation::animatedRT);
  c.Field("durationMultiplier", &LevelNumberShowAnimation::durationMultiplier);
}

}  // namespace UI::Animation::GameScreenAnimations
