// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/GameScreenAnimations/HealthBarShowAnimation.h"

#include "ui/UI/Animation/GameScreenAnimations/ElementTweens.h"

namespace UI::Animation::GameScreenAnimations {

// Restarts a pop-in on each enable: OnEnable clears the previous run through KillAll, zeroes the
// scale and builds one sequence of 0.49 s (0.16 + 0.28 + 0.05).
void HealthBarShowAnimation::OnEnable() {
  KillAll();
  auto* element = animatedRT.Get();
  if (!element) return;
  element->GetTransform().SetLocalScale(glm::vec3(0.f));
  sequence = detail::NewSequence(*element)
                 .AppendInterval(0.16f)
                 .Append(detail::ScaleTo(*element, glm::vec3(1.1f), 0.28f))
                 .Append(detail::ScaleTo(*element, glm::vec3(1.f), 0.05f));
}

void HealthBarShowAnimation::KillAll() {
  // KillElement takes a Tween reference and empties only what it is given, so the Sequence member
  // is cleared here and its handle passed on in a local.
  platform::Tween stored = sequence;
  sequence = {};
  detail::KillElement(stored, animatedRT.Get());
}

void HealthBarShowAnimation::Describe(platform::ClassBuilder<HealthBarShowAnimation>& c) {
  c.Name("UI.Animation.GameScreenAnimations.HealthBarShowAnimation", "Game");
  c.Field("animatedRT", &HealthBarShowAnimation::animatedRT);
}

}  // namespace UI::Animation::GameScreenAnimations
