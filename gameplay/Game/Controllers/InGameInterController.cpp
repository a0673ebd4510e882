// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/InGameInterController.h"

#include <algorithm>
#include <exception>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "services/ads/Ads/Service/IInterstialProvider.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Game::Controllers {
namespace {

/// Sets the time scale to 0 for its lifetime and puts back the value it found, also when the
/// flow that holds it ends by an exception.
class TimeScaleFreeze {
 public:
  TimeScaleFreeze() : saved_(platform::Time::TimeScale()) { platform::Time::SetTimeScale(0.f); }
  ~TimeScaleFreeze() { platform::Time::SetTimeScale(saved_); }
  TimeScaleFreeze(const TimeScaleFreeze&) = delete;
  TimeScaleFreeze& operator=(const TimeScaleFreeze&) = delete;

 private:
  float saved_;
};

bool IsPlayerCollider(const platform::Collider& other) {
  const platform::GameObject& object = other.GetGameObject();
  return object.CompareTag("Player") || object.CompareTag("PlayerCharacter") || object.CompareTag("PlayerWeapon");
}

}  // namespace

void InGameInterController::Constructor(Analytics::GameAnalytics* gameAnalytics,
                                        RemoteConfig::GameRemoteConfig* remoteConfig,
                                        Ads::Service::IInterstialProvider* interstialProvider,
                                        RemoteConfig::GameAdsRemoteConfig* adsRemoteConfig,
                                        platform::SignalBus* signalBus) {
  gameAnalytics_ = gameAnalytics;
  remoteConfig_ = remoteConfig;
  interstialProvider_ = interstialProvider;
  adsRemoteConfig_ = adsRemoteConfig;
  startGame_.Reset();
  if (signalBus) startGame_ = signalBus->SubscribeScoped(this, &InGameInterController::ProcessStartGameSignal);
}

void InGameInterController::Start() {
  if (!interstialProvider_ || !remoteConfig_ || !adsRemoteConfig_)
    platform::Log::Error("InGameInterController on '{}' was not injected: it never shows an interstitial",
                         GetGameObject().Name());
  if (!triggerCollider.Get())
    platform::Log::Error("InGameInterController on '{}' has no triggerCollider", GetGameObject().Name());
  ApplyAbSwitch();
}

void InGameInterController::ProcessStartGameSignal(const Signals::StartGameSignal& /*signal*/) { ApplyAbSwitch(); }

void InGameInterController::ApplyAbSwitch() {
  platform::Collider* trigger = triggerCollider.Get();
  if (!trigger) return;
  // Without the remote configuration the switch cannot be read: the trigger stays off.
  const bool allowed = remoteConfig_ && remoteConfig_->abAllowInGameInter;
  trigger->GetGameObject().SetActive(allowed);
}

void InGameInterController::OnTriggerEnter(platform::Collider& other) {
  if (ignoreCollision_ || !IsPlayerCollider(other)) return;
  if (!interstialProvider_ || !adsRemoteConfig_) return;
  // Set before the show starts, so that a second player collider entering in the same physics
  // step (the body and the weapon) finds the trigger already fired.
  ignoreCollision_ = true;
  ++fired_;
  platform::Forget(ShowInter());

  float delay = static_cast<float>(adsRemoteConfig_->interTimeoutAfterInter);
  if (delay < 0.f) {
    platform::Log::Error("InGameInterController: interTimeoutAfterInter is {}; re-arming after 0 s", delay);
    delay = 0.f;
  }
  // Game time, the tweens' default clock: the delay does not run while the advertisement keeps
  // time frozen or the game is paused.
  platform::Tween::DelayedCall(delay, [this] { ignoreCollision_ = false; }).SetTarget(*this);
}

platform::Task<void> InGameInterController::ShowInter() {
  // Copied before the first suspension: the component may be gone when the show ends, the
  // project's analytics are not.
  Ads::Service::IInterstialProvider* provider = interstialProvider_;
  Analytics::GameAnalytics* analytics = gameAnalytics_;
  const TimeScaleFreeze freeze;
  const bool shown = co_await provider->ShowInterstitial(kPlacement);
  if (shown && analytics) analytics->UaAnalytics.TryTrackAdShown();
}

void InGameInterController::OnDestroy() {
  startGame_.Reset();
  platform::Tween::KillByTarget(*this);
}

void InGameInterController::Describe(platform::ClassBuilder<InGameInterController>& c) {
  c.Name("Game.Controllers.InGameInterController", "Game");
  c.Field("triggerCollider", &InGameInterController::triggerCollider);
}

}  // namespace Game::Controllers
