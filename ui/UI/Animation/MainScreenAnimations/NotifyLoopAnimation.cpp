// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MainScreenAnimations/NotifyLoopAnimation.h"

#include "platform/CanvasTweens.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Animation::MainScreenAnimations {

// Keeps an element bouncing in an endless sequence, rebuilt on each PlayAnimation. Awake takes
// only x from the element and fixes y at -111, and PlayAnimation snaps to that pose before it
// builds the loop, so an interrupted bounce leaves no offset behind.
void NotifyLoopAnimation::Awake() {
  if (auto* rt = animatedRT.Get()) startPosition = {rt->AnchoredPosition().x, -111.f};
}

void NotifyLoopAnimation::KillAll() {
  // The sequence is given no target, so it is stopped by its handle; the second kill catches
  // tweens that target the Transform.
  animationSequence.Kill();
  if (auto* rt = animatedRT.Get()) platform::Tween::KillByTarget(rt->GetTransform());
}

void NotifyLoopAnimation::PlayAnimation() {
  KillAll();
  auto* rt = animatedRT.Get();
  if (!rt) return;
  const float x = startPosition.x;
  platform::Transform& t = rt->GetTransform();
  rt->SetAnchoredPosition({x, -111.f});
  t.SetLocalScale(glm::vec3(1.f));
  using platform::Tween;
  using platform::CanvasTweens::AnchorPos;
  animationSequence = platform::Sequence::Create();
  // Each Join pairs a scale with the move before it. One round takes 0.5 + 0.16 + 0.08 + 0.16 =
  // 0.9 s and ends at y -111 and scale 1, where it began, so the restart does not jump.
  animationSequence.Append(AnchorPos(*rt, {x, -86.f}, 0.5f))
      .Join(Tween::Scale(t, glm::vec3(1.1f), 0.5f))
      .Append(AnchorPos(*rt, {x, -137.f}, 0.16f))
      .Join(Tween::Scale(t, {1.1f, 0.9f, 0.f}, 0.16f))
      .Append(AnchorPos(*rt, {x, -111.f}, 0.08f))
      .Join(Tween::Scale(t, glm::vec3(1.f), 0.08f))
      .AppendInterval(0.16f)
      .SetLoops(-1, platform::LoopType::Restart)
      .SetUpdate(platform::Clock::Real);
}

void NotifyLoopAnimation::Describe(platform::ClassBuilder<NotifyLoopAnimation>& c) {
  c.Name("UI.Animation.MainScreenAnimations.NotifyLoopAnimation", "Game");
  c.Field("animatedRT", &NotifyLoopAnimation::animatedRT);
}

}  // namespace UI::Animation::MainScreenAnimations
