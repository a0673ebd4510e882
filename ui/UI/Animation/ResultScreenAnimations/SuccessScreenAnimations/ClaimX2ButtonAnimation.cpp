// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/ClaimX2ButtonAnimation.h"

#include "platform/CanvasTweens.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

using platform::Tween;
using platform::CanvasTweens::AnchorPos;

// Brings a button up from below with an overshoot, then leaves it pulsing until it is stopped.
// Awake fixes the start pose, OnEnable resets to it and plays the entrance, and the entrance's
// completion starts the idle loop. Both stages use the same sequence member, so KillAll stops
// whichever is running. A single multiplier scales every duration.
void ClaimX2ButtonAnimation::Awake() {
  // Only x comes from the layout; the start height is fixed at -266.
  if (auto* rt = animatedRT.Get()) startPosition = {rt->AnchoredPosition().x, -266.f};
  startScale = glm::vec3(0.6f);
}

void ClaimX2ButtonAnimation::KillAll() {
  sequence.Kill();
  if (auto* rt = animatedRT.Get()) Tween::KillByTarget(rt->GetTransform());
}

void ClaimX2ButtonAnimation::OnEnable() {
  KillAll();
  auto* rt = animatedRT.Get();
  if (!rt) return;
  platform::Transform& t = rt->GetTransform();
  const float x = startPosition.x;
  const float m = durationMultiplier;
  rt->SetAnchoredPosition(startPosition);
  t.SetLocalScale(startScale);
  platform::Ref<ClaimX2ButtonAnimation> self(this);
  sequence = platform::Sequence::Create();
  // With a multiplier of 1 the entrance takes 0.92 s: 0.5 waiting, 0.36 rising to y 383, which is
  // 83 above the rest, and 0.06 settling at 300.
  sequence.AppendInterval(0.5f * m)
      .Append(Tween::Scale(t, {1.15f, 0.85f, 0.f}, 0.36f * m))
      .Join(AnchorPos(*rt, {x, 383.f}, 0.36f * m))
      .Append(Tween::Scale(t, 1.f, 0.06f * m))
      .Join(AnchorPos(*rt, {x, 300.f}, 0.06f * m))
      .SetId(t)
      .SetUpdate(platform::Clock::Real)
      .OnComplete([self] {
        // The button may have been destroyed by the time the entrance ends, so the idle loop
        // starts only if the Ref still finds it.
        if (auto* animation = self.Get()) animation->StartIddleAnimation();
      });
}

void ClaimX2ButtonAnimation::StartIddleAnimation() {
  auto* rt = animatedRT.Get();
  if (!rt) return;
  platform::Transform& t = rt->GetTransform();
  const float m = durationMultiplier;
  t.SetLocalScale(glm::vec3(1.f));
  sequence = platform::Sequence::Create();
  // One pulse lasts 1.5 s at a multiplier of 1, 0.85 shrinking and 0.65 growing. It ends at the
  // scale it began with, so the endless restart shows no jump.
  sequence.Append(Tween::Scale(t, 0.8f, 0.85f * m))
      .Append(Tween::Scale(t, 1.f, 0.65f * m))
      .SetId(t)
      .SetLoops(-1, platform::LoopType::Restart)
      .SetUpdate(platform::Clock::Real);
}

void ClaimX2ButtonAnimation::Describe(platform::ClassBuilder<ClaimX2ButtonAnimation>& c) {
  c.Name("UI.Animation.ResultScreenAnimations.SuccessScreenAnimations.ClaimX2ButtonAnimation", "Game");
  c.Field("animatedRT", &ClaimX2ButtonAnimation::animatedRT);
  c.Field("durationMultiplier", &ClaimX2ButtonAnimation::durationMultiplier);
}

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations
