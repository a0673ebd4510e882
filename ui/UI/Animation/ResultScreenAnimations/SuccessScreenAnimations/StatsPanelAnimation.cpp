// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/StatsPanelAnimation.h"

#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

using platform::Tween;

// Plays a single pop on each enable, kept in one sequence that is killed on disable and before
// every replay. Nothing follows the pop, so the panel rests at scale 1 until the component is
// enabled again. When animationRT is empty, enabling only does the kill.
void StatsPanelAnimation::KillAll() {
  sequence.Kill();
  if (auto* rt = animationRT.Get()) Tween::KillByTarget(rt->GetTransform());
}

void StatsPanelAnimation::OnEnable() {
  KillAll();
  auto* rt = animationRT.Get();
  if (!rt) return;
  platform::Transform& t = rt->GetTransform();
  const float m = durationMultiplier;
  // Set ahead of the delay, because the panel would otherwise stand at full size while the
  // sequence waits.
  t.SetLocalScale(startScale);
  sequence = platform::Sequence::Create();
  // With a multiplier of 1 the pop ends after 0.41 + 0.25 + 0.05 = 0.71 s; with 2 it takes 1.42 s.
  sequence.AppendInterval(0.41f * m)
      .Append(Tween::Scale(t, 1.2f, 0.25f * m))
      .Append(Tween::Scale(t, 1.f, 0.05f * m))
      .SetUpdate(platform::Clock::Real);
}

void StatsPanelAnimation::Describe(platform::ClassBuilder<StatsPanelAnimation>& c) {
  c.Name("UI.Animation.ResultScreenAnimations.SuccessScreenAnimations.StatsPanelAnimation", "Game");
  c.Field("animationRT", &StatsPanelAnimation::animationRT);
  c.Field("durationMultiplier", &StatsPanelAnimation::durationMultiplier);
}

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations
