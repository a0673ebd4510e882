// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/GameScreenAnimations/KIllCounterBounceAnimation.h"

#include "ui/UI/Animation/GameScreenAnimations/ElementTweens.h"

namespace UI::Animation::GameScreenAnimations {

// Replays a short scale bounce on request. Awake records the scale once, so a Play that interrupts
// a bounce starts from that value and not from a half-finished one. Play and a disable both go
// through KillAll.
void KIllCounterBounceAnimation::Awake() {
  if (auto* element = animationRT.Get()) startScale = element->GetTransform().LocalScale();
}

void KIllCounterBounceAnimation::Play() {
  // Must come before the new sequence, or two bounces would drive the same scale.
  KillAll();
  auto* element = animationRT.Get();
  if (!element) return;
  element->GetTransform().SetLocalScale(startScale);
  // The steps run one after another: 0.03 + 0.3 + 0.06 = 0.39 s.
  sequence = detail::NewSequence(*element)
                 .Append(detail::ScaleTo(*element, glm::vec3(1.7f), 0.03f))
                 .Append(detail::ScaleTo(*element, glm::vec3(0.9f), 0.3f))
                 .Append(detail::ScaleTo(*element, glm::vec3(1.f), 0.06f));
}

void KIllCounterBounceAnimation::KillAll() {
  platform::Tween stored = sequence;
  sequence = {};
  detail::KillElement(stored, animationRT.Get());
}

void KIllCounterBounceAnimation::Describe(platform::ClassBuilder<KIllCounterBounceAnimation>& c) {
  c.Name("UI.Animation.GameScreenAnimations.KIllCounterBounceAnimation", "Game");
  c.Field("animationRT", &KIllCounterBounceAnimation::animationRT);
}

}  // namespace UI::Animation::GameScreenAnimations
