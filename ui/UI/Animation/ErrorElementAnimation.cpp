// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/ErrorElementAnimation.h"

#include "platform/CanvasTweens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace UI::Animation {

// Plays a pop-up-and-fade message each time the component is enabled and stops it when disabled.
// Awake records the starting place, scale and colours once, and PlayAnimation puts them back
// before every run. Reading the colours later would not do, because a finished run leaves text and
// image at alpha 0.
void ErrorElementAnimation::Awake() {
  if (platform::RectTransform* rt = animatedRT.Get())
    startPosition = {rt->AnchoredPosition().x, kStartY};
  else
    platform::Log::Warning("ErrorElementAnimation on '{}' has no element to animate", GetGameObject().Name());
  startScale = glm::vec3(0.f);
  if (const platform::Text* t = text.Get()) startTextColor = t->color;
  if (const platform::Image* i = image.Get()) startImageColor = i->color;
  // Same colour with alpha 0, so the fade changes only the opacity.
  targetTextColor = startTextColor.WithAlpha(0.f);
  targetImageColor = startImageColor.WithAlpha(0.f);
}

void ErrorElementAnimation::OnEnable() { PlayAnimation(); }

void ErrorElementAnimation::OnDisable() { KillAll(); }

void ErrorElementAnimation::KillAll() {
  animationSequence.Kill();
  // Stops tweens on these targets whoever started them, so none goes on writing to the values that
  // PlayAnimation resets.
  if (platform::RectTransform* rt = animatedRT.Get()) platform::Tween::KillByTarget(rt->GetTransform());
  if (platform::Text* t = text.Get()) platform::Tween::KillByTarget(*t);
  if (platform::Image* i = image.Get()) platform::Tween::KillByTarget(*i);
}

void ErrorElementAnimation::PlayAnimation() {
  KillAll();
  platform::RectTransform* rt = animatedRT.Get();
  if (!rt) return;
  platform::Transform& transform = rt->GetTransform();
  const float x0 = startPosition.x;
  rt->SetAnchoredPosition(startPosition);
  transform.SetLocalScale(startScale);
  platform::Text* t = text.Get();
  platform::Image* i = image.Get();
  if (t) t->color = startTextColor;
  if (i) i->color = startImageColor;

  using platform::CanvasTweens::AnchorPos;
  animationSequence = platform::Sequence::Create();
  // Append starts a step after the previous one, and Join runs beside the last appended step. The
  // moves take 0.1 + 0.15 + 0.08 + 0.66 + 1 = 1.99 seconds, with the growth from zero scale beside
  // the first.
  animationSequence.Append(AnchorPos(*rt, {x0, -216.f}, 0.1f))
      .Join(platform::Tween::Scale(transform, 1.f, 0.1f))
      .Append(AnchorPos(*rt, {x0, -55.f}, 0.15f))
      .Append(AnchorPos(*rt, {x0, -26.524f}, 0.08f))
      .Append(AnchorPos(*rt, {x0, 214.45f}, 0.66f))
      .Append(AnchorPos(*rt, {x0, 421.f}, 1.f))
      .Join(platform::Tween::Scale(transform, 0.8f, 1.f));
  // Joins the final one-second move, so the fade runs from 0.99 to 1.99 seconds. An Append put
  // before this line would shift it.
  if (t) animationSequence.Join(platform::CanvasTweens::ColorTo(*t, targetTextColor, 1.f));
  if (i) animationSequence.Join(platform::CanvasTweens::ColorTo(*i, targetImageColor, 1.f));
  // Real time keeps the message moving while game time is slowed or stopped.
  animationSequence.SetUpdate(platform::Clock::Real);
}

void ErrorElementAnimation::Describe(platform::ClassBuilder<ErrorElementAnimation>& c) {
  c.Name("UI.Animation.ErrorElementAnimation", "Game");
  c.Field("animatedRT", &ErrorElementAnimation::animatedRT);
  c.Field("text", &ErrorElementAnimation::text);
  c.Field("image", &ErrorElementAnimation::image);
}

}  // namespace UI::Animation
