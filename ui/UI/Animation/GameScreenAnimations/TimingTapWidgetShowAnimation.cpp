// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/GameScreenAnimations/TimingTapWidgetShowAnimation.h"

#include "ui/UI/Animation/GameScreenAnimations/ElementTweens.h"

namespace UI::Animation::GameScreenAnimations {

// Swings the element in sideways on each enable, using one stored sequence that KillAll can stop.
// Awake records the anchored position once and only its y is used, since the x values are fixed;
// without an element at that point y stays 0.
void TimingTapWidgetShowAnimation::Awake() {
  if (auto* element = animatedRT.Get()) startPosition = element->AnchoredPosition();
}

void TimingTapWidgetShowAnimation::OnEnable() {
  KillAll();
  auto* element = animatedRT.Get();
  if (!element) return;
  const float y0 = startPosition.y;
  detail::Snap(*element, {184.f, y0}, glm::vec3(0.7f));
  // Each Join runs its move together with the scale before it, so the entrance takes 0.21 + 0.03 =
  // 0.24 s. The first move goes 84 units beyond the resting x of -141 and the second brings it
  // back.
  sequence = detail::NewSequence(*element)
                 .Append(detail::ScaleTo(*element, {0.8f, 1.2f, 1.f}, 0.21f))
                 .Join(detail::MoveTo(*element, {-225.f, y0}, 0.21f))
                 .Append(detail::ScaleTo(*element, glm::vec3(1.f), 0.03f))
                 .Join(detail::MoveTo(*element, {-141.f, y0}, 0.03f));
}

void TimingTapWidgetShowAnimation::KillAll() {
  platform::Tween stored = sequence;
  sequence = {};
  detail::KillElement(stored, animatedRT.Get());
}

void TimingTapWidgetShowAnimation::Describe(platform::ClassBuilder<TimingTapWidgetShowAnimation>& c) {
  c.Name("UI.Animation.GameScreenAnimations.TimingTapWidgetShowAnimation", "Game");
  c.Field("animatedRT", &TimingTapWidgetShowAnimation::animatedRT);
}

}  // namespace UI::Animation::GameScreenAnimations
