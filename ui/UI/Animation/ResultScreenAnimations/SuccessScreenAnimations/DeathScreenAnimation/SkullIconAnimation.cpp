// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/DeathScreenAnimation/SkullIconAnimation.h"

#include "platform/CanvasTweens.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations::DeathScreenAnimation {

using platform::Tween;
using platform::CanvasTweens::AnchorPos;

// Each enable plays a pop and then hands over to an endless rocking loop, both held in the one
// sequence member. Awake records the position and rotation that the phases start from, so it has
// to run before the element is first moved. The pop's completion callback starts the loop, and
// each phase begins with KillAll so that two phases never drive the element together. With no
// element set, enabling does nothing.
void SkullIconAnimation::Awake() {
  if (auto* rt = animatedRT.Get()) {
    startPosition = rt->AnchoredPosition();
    startRotation = rt->GetTransform().LocalRotation();
  }
  startScale = glm::vec3(0.f);
}

void SkullIconAnimation::KillAll() {
  sequence.Kill();
  if (auto* rt = animatedRT.Get()) Tween::KillByTarget(rt->GetTransform());
}

void SkullIconAnimation::OnEnable() {
  KillAll();
  auto* rt = animatedRT.Get();
  if (!rt) return;
  platform::Transform& t = rt->GetTransform();
  rt->SetAnchoredPosition(startPosition);
  t.SetLocalScale(startScale);
  // The callback holds a Ref instead of a bare this, so a component destroyed during the pop is
  // found as null and no loop starts.
  platform::Ref<SkullIconAnimation> self(this);
  sequence = platform::Sequence::Create();
  // The loop takes over 0.4 + 0.3 + 0.08 + 0.05 = 0.83 s after the enable.
  sequence.AppendInterval(0.4f)
      .Append(Tween::Scale(t, 1.2f, 0.3f))
      .Append(Tween::Scale(t, 1.f, 0.08f))
      .AppendInterval(0.05f)
      .SetUpdate(platform::Clock::Real)
      .OnComplete([self] {
        if (auto* animation = self.Get()) animation->StartIddleAnimation();
      });
}

void SkullIconAnimation::StartIddleAnimation() {
  KillAll();
  auto* rt = animatedRT.Get();
  if (!rt) return;
  platform::Transform& t = rt->GetTransform();
  const float x = startPosition.x;
  t.SetLocalScale(glm::vec3(1.f));
  rt->SetAnchoredPosition(startPosition);
  t.SetLocalRotation(startRotation);
  constexpr float kStep = 0.18f;
  // Append opens a new step and the two Joins run beside it, so angle, scale and height arrive
  // together. Four steps of 0.18 s make one 0.72 s cycle. The y values are absolute anchored
  // heights, not offsets from startPosition, so moving the element in the layout means changing
  // them too.
  auto rock = [&](float angle, float scale, float y, platform::Sequence& s) {
    s.Append(Tween::LocalRotate(t, {0.f, 0.f, angle}, kStep))
        .Join(Tween::Scale(t, scale, kStep))
        .Join(AnchorPos(*rt, {x, y}, kStep));
  };
  sequence = platform::Sequence::Create();
  rock(5.f, 1.03f, 120.f, sequence);
  rock(0.f, 1.f, 107.f, sequence);
  rock(-5.f, 1.03f, 120.f, sequence);
  rock(0.f, 1.f, 107.f, sequence);
  sequence.SetLoops(-1, platform::LoopType::Restart).SetUpdate(platform::Clock::Real);
}

void SkullIconAnimation::Describe(platform::ClassBuilder<SkullIconAnimation>& c) {
  c.Name("UI.Animation.ResultScreenAnimations.SuccessScreenAnimations.DeathScreenAnimation.SkullIconAnimation", "Game");
  c.Field("animatedRT", &SkullIconAnimation::animatedRT);
}

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations::DeathScreenAnimation
