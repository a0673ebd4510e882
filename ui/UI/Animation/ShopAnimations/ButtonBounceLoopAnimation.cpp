// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ShopAnimations/ButtonBounceLoopAnimation.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace UI::Animation::ShopAnimations {

// Pulses one element with a looping two-step sequence for as long as the component is enabled. The
// start scale is fixed at wake instead of being read from the element, and each enable kills the
// old run, resets the scale and builds a new sequence. Without an element there is a warning at
// wake and no animation.
void ButtonBounceLoopAnimation::Awake() {
  startScale = glm::vec3(1.f);
  if (!animatedRT)
    platform::Log::Warning("ButtonBounceLoopAnimation on '{}' has no element to animate", GetGameObject().Name());
}

void ButtonBounceLoopAnimation::OnEnable() {
  KillAll();
  platform::RectTransform* rt = animatedRT.Get();
  if (!rt) return;
  platform::Transform& transform = rt->GetTransform();
  // A disable may leave the element part way, say at 1.02; without the reset the next pulse would
  // start from that size.
  transform.SetLocalScale(startScale);
  sequence = platform::Sequence::Create();
  // The second step ends at 1, the scale the first one starts from, so the 1.33 s cycle repeats
  // without a visible seam.
  sequence.Append(platform::Tween::Scale(transform, 1.03f, 0.5f))
      .Append(platform::Tween::Scale(transform, 1.f, 0.83f))
      .SetLoops(-1)
      .SetUpdate(platform::Clock::Real);
}

void ButtonBounceLoopAnimation::OnDisable() { KillAll(); }

void ButtonBounceLoopAnimation::KillAll() {
  sequence.Kill();
  if (platform::RectTransform* rt = animatedRT.Get()) platform::Tween::KillByTarget(rt->GetTransform());
}

void ButtonBounceLoopAnimation::Describe(platform::ClassBuilder<ButtonBounceLoopAnimation>& c) {
  c.Name("UI.Animation.ShopAnimations.ButtonBounceLoopAnimation", "Game");
  c.Field("animatedRT", &ButtonBounceLoopAnimation::animatedRT);
}

}  // namespace UI::Animation::ShopAnimations
