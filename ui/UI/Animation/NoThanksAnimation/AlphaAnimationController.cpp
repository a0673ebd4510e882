// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace UI::Animation::NoThanksAnimation {

// Fades a set of graphics in and holds their buttons at a chosen state until the fade ends.
// StartAnimation resets everything and leads, directly or through a delay sequence, to
// StartAnimationImmediately; each way to the end passes through Finish, which unlocks the buttons
// and raises OnFinished. The delay and the fade share one tween id, so a single kill stops
// whichever is running. The finished_ flag is what CanInteract answers from.
std::string AlphaAnimationController::TweenId() const {
  return fmt::format("alpha_animation_{}", GetGameObject().InstanceId());
}

void AlphaAnimationController::SetAlphas(float blend) {
  const float f = std::clamp(blend, 0.f, 1.f);
  // Each graphic blends between its own limits: from 0.2 to 1 at a blend of 0.5 gives 0.6. Only
  // alpha changes, so the colour set elsewhere is kept.
  for (const auto& info : infos)
    if (auto* graphic = info.Graphic.Get())
      graphic->color = graphic->color.WithAlpha(info.StartAlpha + (info.EndAlpha - info.StartAlpha) * f);
}

void AlphaAnimationController::SetButtons(bool interactable) {
  for (const auto& info : infos)
    if (auto* button = info.Button.Get()) button->SetInteractable(interactable);
}

void AlphaAnimationController::Finish() {
  // The flag is set before the event, so a listener that asks CanInteract already gets true.
  finished_ = true;
  if (!ignoreEndIteractable) SetButtons(interactOnEnd);
  OnFinished.Invoke();
}

bool AlphaAnimationController::CanInteract(const platform::Button* button) const {
  // A null button, like one that is not in infos, is not held back by this fade.
  if (finished_ || button == nullptr) return true;
  for (const auto& info : infos)
    if (info.Button.Get() == button) return false;
  return true;
}

void AlphaAnimationController::StartAnimation() {
  // A wait or fade left from an earlier start is killed first, otherwise it would go on changing
  // the alphas and finish this run early.
  platform::Tween::KillById(TweenId());
  finished_ = false;
  for (const auto& info : infos)
    if (auto* graphic = info.Graphic.Get()) graphic->color = graphic->color.WithAlpha(info.StartAlpha);
  SetButtons(interactOnStart);
  if (withStartDelay)
    StartAnimationWithDelay();
  else
    StartAnimationImmediately();
}

void AlphaAnimationController::StartAnimationWithDelay() {
  platform::Ref<AlphaAnimationController> self(this);
  platform::Sequence::Create()
      .AppendInterval(startDelayTime)
      .SetId(TweenId())
      .SetTarget(GetGameObject())
      .SetUpdate(platform::Clock::Real)
      .OnComplete([self] {
        if (auto* controller = self.Get()) controller->StartAnimationImmediately();
      });
}

void AlphaAnimationController::StartAnimationImmediately() {
  // Called directly, this marks the fade as running but leaves the start alphas and the button
  // lock alone; StartAnimation sets those.
  finished_ = false;
  const float duration = animationDuration;
  // Without a duration the end state is applied at once, which also keeps the division by duration
  // below from seeing zero.
  if (duration <= 0.f) {
    SetAlphas(1.f);
    Finish();
    return;
  }
  // The blend counts the real frame time itself, as the fade is meant in real time whatever the
  // tween's own progress.
  auto blend = std::make_shared<float>(0.f);
  platform::Ref<AlphaAnimationController> self(this);
  // The tween's own value is ignored; it serves as a timer that calls OnUpdate and OnComplete.
  platform::Tween::Value(0.f, 1.f, duration, [](float) {})
      .SetId(TweenId())
      .SetTarget(GetGameObject())
      .SetUpdate(platform::Clock::Real)
      .OnUpdate([self, blend, duration] {
        auto* controller = self.Get();
        if (!controller) return;
        *blend += platform::Time::UnscaledDeltaTime() / duration;
        controller->SetAlphas(*blend);
      })
      .OnComplete([self] {
        if (auto* controller = self.Get()) {
          // The summed frame times need not land exactly on 1, so the end alphas are set outright.
          controller->SetAlphas(1.f);
          controller->Finish();
        }
      });
}

void AlphaAnimationController::EndAnimationImmediately() {
  // The kill comes first so that no later update or completion touches the graphics or raises
  // OnFinished again. Finish runs even when no fade was in progress.
  platform::Tween::KillById(TweenId());
  SetAlphas(1.f);
  Finish();
}

void AlphaAnimationController::OnDestroy() { platform::Tween::KillById(TweenId()); }

void AlphaAnimationController::Describe(platform::ClassBuilder<AlphaAnimationController>& c) {
  c.Name("UI.Animation.NoThanksAnimation.AlphaAnimationController", "Game");
  c.Field("infos", &AlphaAnimationController::infos);
  c.Field("interactOnStart", &AlphaAnimationController::interactOnStart);
  c.Field("interactOnEnd", &AlphaAnimationController::interactOnEnd);
  c.Field("withStartDelay", &AlphaAnimationController::withStartDelay);
  c.Field("ignoreEndIteractable", &AlphaAnimationController::ignoreEndIteractable);
  c.Field("startDelayTime", &AlphaAnimationController::startDelayTime);
  c.Field("animationDuration", &AlphaAnimationController::animationDuration);
}

}  // namespace UI::Animation::NoThanksAnimation
