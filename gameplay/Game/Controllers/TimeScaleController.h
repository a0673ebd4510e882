// SPDX-License-Identifier: MIT
// Owns the engine's global time scale in a level: slows time while at least one threat is
// registered (ISlowMotionInitiator), brings it back when the last one leaves, and stops it while
// the game is paused. The changes run as a tween on the unscaled clock, so they progress while
// time itself is slow or stopped; every change of state fires SlowMotionStatusSignal. Nothing
// else writes the time scale (except the jester's launch through the camera). Main thread only.
#pragma once

#include <vector>

#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/INextLookAtPointProvider.h"
#include "gameplay/Game/Controllers/ISlowMotionInitiator.h"
#include "gameplay/Game/Settings/TimeScaleSettings.h"
#include "platform/AnimationCurve.h"
#include "platform/Ctor.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/SignalBus.h"
#include "platform/Tween.h"

namespace Signals {
struct SetTimePauseSignal;
}

namespace Game::Controllers {

class TimeScaleController : public platform::IInitializable, public platform::IDisposable {
 public:
  static constexpr const char* TWEEN_ID = "timeScaleControllerTween";
  /// The physics step at time scale 1, seconds; it shrinks with the time scale.
  static constexpr float kFixedStepAtNormalTime = 0.0166f;

  using InjectCtor = platform::Ctor<const Settings::TimeScaleSettings&, CameraController&,
                                    const INextLookAtPointProvider&, platform::SignalBus&>;
  TimeScaleController(const Settings::TimeScaleSettings& settings, CameraController& camera,
                      const INextLookAtPointProvider& player, platform::SignalBus& signalBus);
  ~TimeScaleController() override;
  TimeScaleController(const TimeScaleController&) = delete;
  TimeScaleController& operator=(const TimeScaleController&) = delete;

  /// Registers a threat (duplicates count twice). The first one starts slow motion and turns the
  /// camera to it. An initiator must be removed before it goes.
  void AddSlowMotionElement(ISlowMotionInitiator& initiator);
  /// Removes the first registration of the threat; when none is left, time returns to normal
  /// and the camera turns to the player's next look-at point. A threat that is not registered
  /// changes nothing.
  void RemoveSlowMotionElement(ISlowMotionInitiator& initiator);
  void SetPauseEnabled(bool isPaused);
  /// Tweens the time scale (through ChangeTimeScale) from the current one to `to` over
  /// `duration` seconds of unscaled time, reading `timeScale`.
  void LaunchTimeChangeTween(float to, const platform::AnimationCurve& timeScale, float duration);
  /// Time scale = the current curve at 1 - newTimeScale; the physics step follows it.
  void ChangeTimeScale(float newTimeScale);

  void Initialize() override;
  /// Stops the running time change, puts time back to normal and forgets the threats.
  void Dispose() override;
  void ProcessSetTimePauseSignal(const Signals::SetTimePauseSignal& signal);

  bool IsPaused() const { return isPaused_; }
  void SetIsPaused(bool isPaused) { isPaused_ = isPaused; }
  bool SlowMotionStarted() const { return slowMotionStarted_; }
  std::size_t InitiatorCount() const { return slowMotionInitiators_.size(); }
  /// The running time change; empty or inactive when there is none.
  const platform::Tween& ChangeTimeTween() const { return changeTimeTween_; }

 private:
  void KillTween();

  const Settings::TimeScaleSettings& settings_;
  CameraController& camera_;
  const INextLookAtPointProvider& player_;
  platform::SignalBus& signalBus_;
  std::vector<ISlowMotionInitiator*> slowMotionInitiators_;
  platform::Tween changeTimeTween_;
  bool slowMotionStarted_ = false;
  platform::AnimationCurve currentTimeScale_;
  bool isPaused_ = false;
  platform::ScopedSubscription pauseSubscription_;
};

}  // namespace Game::Controllers
