// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/RotationAnimation.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace UI::Animation {

// Turns one element with a single looping tween that lives from enable to disable. The rotation
// recorded at wake is the pose every run starts from, and KillAll clears the previous run before a
// new one is built. A missing element is reported once at wake; after that, enabling does nothing.
void RotationAnimation::Awake() {
  if (platform::RectTransform* rt = animatedRT.Get())
    startRotation = rt->GetTransform().LocalRotation();
  else
    platform::Log::Warning("RotationAnimation on '{}' has no element to animate", GetGameObject().Name());
}

void RotationAnimation::OnEnable() {
  KillAll();
  platform::RectTransform* rt = animatedRT.Get();
  if (!rt) return;
  platform::Transform& transform = rt->GetTransform();
  // A disable can stop the element at any angle, so without this reset the next run would start
  // from there.
  transform.SetLocalRotation(startRotation);
  sequence = platform::Sequence::Create();
  // A turn of -360 degrees ends in the orientation it began with, so the tween needs the mode that
  // follows the full angle; a shortest-path rotation would not move at all. The matching ends also
  // let the loop repeat without a jump.
  sequence.Append(platform::Tween::LocalRotate(transform, {0.f, 0.f, -360.f}, 1.f, platform::RotateMode::FastBeyond360))
      .SetLoops(-1)
      .SetUpdate(platform::Clock::Real);
}

void RotationAnimation::OnDisable() { KillAll(); }

void RotationAnimation::KillAll() {
  sequence.Kill();
  if (platform::RectTransform* rt = animatedRT.Get()) platform::Tween::KillByTarget(rt->GetTransform());
}

void RotationAnimation::Describe(platform::ClassBuilder<RotationAnimation>& c) {
  c.Name("UI.Animation.RotationAnimation", "Game");
  c.Field("animatedRT", &RotationAnimation::animatedRT);
}

}  // namespace UI::Animation
