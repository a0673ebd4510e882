// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/TimeScaleController.h"

#include <algorithm>

#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/SlowMotionStatusSignal.h"
#include "platform/Time.h"

namespace Game::Controllers {

TimeScaleController::TimeScaleController(const Settings::TimeScaleSettings& settings, CameraController& camera,
                                         const INextLookAtPointProvider& player, platform::SignalBus& signalBus)
    : settings_(settings),
      camera_(camera),
      player_(player),
      signalBus_(signalBus),
      currentTimeScale_(settings.TimeScaleToSlowMotion()) {}

TimeScaleController::~TimeScaleController() {
  // The tween's callback points at this controller.
  KillTween();
}

void TimeScaleController::KillTween() {
  if (changeTimeTween_) changeTimeTween_.Kill();
  changeTimeTween_ = platform::Tween();
}

void TimeScaleController::Initialize() {
  pauseSubscription_ = signalBus_.SubscribeScoped(this, &TimeScaleController::ProcessSetTimePauseSignal);
  // A change left running by the previous level.
  platform::Tween::KillById(TWEEN_ID);
  ChangeTimeScale(1.f);
}

void TimeScaleController::Dispose() {
  pauseSubscription_.Reset();
  // Without this the change would keep writing the time scale after the level is gone.
  KillTween();
  ChangeTimeScale(1.f);
  slowMotionInitiators_.clear();
}

void TimeScaleController::ProcessSetTimePauseSignal(const Signals::SetTimePauseSignal& signal) {
  SetPauseEnabled(signal.IsPaused);
}

void TimeScaleController::ChangeTimeScale(float newTimeScale) {
  const float timeScale = currentTimeScale_.Evaluate(1.f - newTimeScale);
  platform::Time::SetTimeScale(timeScale);
  // The engine keeps a positive physics step; at time scale 0 no fixed step runs anyway.
  if (timeScale > 0.f) platform::Time::SetFixedDeltaTime(timeScale * kFixedStepAtNormalTime);
}

void TimeScaleController::LaunchTimeChangeTween(float to, const platform::AnimationCurve& timeScale, float duration) {
  currentTimeScale_ = timeScale;
  KillTween();
  changeTimeTween_ = platform::Tween::Value<float>(platform::Time::TimeScale(), to, duration,
                                                   [this](float value) { ChangeTimeScale(value); });
  changeTimeTween_.SetUpdate(platform::Clock::Real).SetId(TWEEN_ID);
  signalBus_.Fire(Signals::SlowMotionStatusSignal{.IsEnabled = slowMotionStarted_, .IsPaused = isPaused_});
}

void TimeScaleController::AddSlowMotionElement(ISlowMotionInitiator& initiator) {
  slowMotionInitiators_.push_back(&initiator);
  if (slowMotionStarted_) return;
  slowMotionStarted_ = true;
  LaunchTimeChangeTween(0.f, settings_.TimeScaleToSlowMotion(), settings_.DurationToSlowMotion());
  camera_.SetLookAtPoint(initiator.LookAtPosition());
}

void TimeScaleController::RemoveSlowMotionElement(ISlowMotionInitiator& initiator) {
  auto found = std::find(slowMotionInitiators_.begin(), slowMotionInitiators_.end(), &initiator);
  // One that never slowed time (a character knocked down far away, the finale's jester) changes
  // nothing: time, a slow motion that another part of the game set, and the camera stay.
  if (found == slowMotionInitiators_.end()) return;
  slowMotionInitiators_.erase(found);
  if (slowMotionInitiators_.empty()) {
    slowMotionStarted_ = false;
    LaunchTimeChangeTween(1.f, settings_.TimeScaleToNormalTime(), settings_.DurationToNormalTime());
    camera_.SetLookAtPoint(player_.NextLookAtPoint());
  } else {
    camera_.SetLookAtPoint(slowMotionInitiators_.back()->LookAtPosition());
  }
}

void TimeScaleController::SetPauseEnabled(bool isPaused) {
  isPaused_ = isPaused;
  KillTween();
  if (isPaused) {
    platform::Time::SetTimeScale(0.f);
    signalBus_.Fire(Signals::SlowMotionStatusSignal{.IsEnabled = true, .IsPaused = true});
    return;
  }
  ChangeTimeScale(0.1f);
  if (slowMotionStarted_)
    LaunchTimeChangeTween(0.f, settings_.TimeScaleToSlowMotion(), settings_.DurationToSlowMotion());
  else
    LaunchTimeChangeTween(1.f, settings_.TimeScaleToNormalTime(), settings_.DurationToNormalTime());
}

}  // namespace Game::Controllers
