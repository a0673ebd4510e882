// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"

#include "platform/CanvasTweens.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace UI::Animation::MainScreenAnimations {

// Provides the reset and the tween helpers that show/hide subclasses build on. VirtualCreate
// records positions, Show and Hide clear old tweens and snap the pose, and a subclass then adds
// movement with ScaleTo and MoveTo. On their own, the base Show and Hide animate nothing.
void BaseShowHideAnimation::VirtualCreate() {
  if (auto* rt = Element()) {
    startPositionShow = rt->AnchoredPosition();
    startPositionHide = rt->AnchoredPosition();
  }
}

void BaseShowHideAnimation::Show() {
  KillAll();
  if (auto* rt = Element()) Snap(*rt, startPositionShow, startScaleShow);
}

void BaseShowHideAnimation::Hide() {
  KillAll();
  if (auto* rt = Element()) Snap(*rt, startPositionHide, startScaleHide);
}

// Both kills are needed: the show sequence is given no target in NewShowSequence, so it is stopped
// by its handle, while tweens started outside a sequence, as hides do, are found by their target.
void BaseShowHideAnimation::KillAll() {
  animationSequence.Kill();
  KillElement(Element());
}

platform::Sequence& BaseShowHideAnimation::NewShowSequence() {
  // Replacing the handle does not kill the sequence it held, so KillAll has to run first; the base
  // Show does that.
  animationSequence = platform::Sequence::Create();
  animationSequence.SetUpdate(platform::Clock::Real);
  // Returned by reference so that a subclass appends to the stored sequence.
  return animationSequence;
}

void BaseShowHideAnimation::Snap(platform::RectTransform& rt, const glm::vec2& position, const glm::vec3& scale) {
  rt.SetAnchoredPosition(position);
  rt.GetTransform().SetLocalScale(scale);
}

platform::Tween BaseShowHideAnimation::ScaleTo(platform::RectTransform& rt, const glm::vec3& scale, float duration) {
  return platform::Tween::Scale(rt.GetTransform(), scale, duration).SetUpdate(platform::Clock::Real);
}

platform::Tween BaseShowHideAnimation::MoveTo(platform::RectTransform& rt, const glm::vec2& position, float duration) {
  return platform::CanvasTweens::AnchorPos(rt, position, duration).SetUpdate(platform::Clock::Real);
}

void BaseShowHideAnimation::KillElement(platform::RectTransform* rt) {
  if (rt) platform::Tween::KillByTarget(rt->GetTransform());
}

void BaseShowHideAnimation::Describe(platform::ClassBuilder<BaseShowHideAnimation>& c) {
  // The start poses are not described here, as VirtualCreate and its overrides set them.
  c.Name("UI.Animation.MainScreenAnimations.BaseShowHideAnimation", "Game");
  c.Field("animatedRT", &BaseShowHideAnimation::animatedRT);
  c.Field("showOnEnable", &BaseShowHideAnimation::showOnEnable);
  c.Field("durationMultiplier", &BaseShowHideAnimation::durationMultiplier);
}

}  // namespace UI::Animation::MainScreenAnimations
