// SPDX-License-Identifier: MIT
// A trigger volume on a level's route that shows an interstitial advertisement in the middle of
// the level. When a collider of the player ("Player", "PlayerCharacter" or "PlayerWeapon") enters
// it, game time is frozen (time scale 0) while the interstitial entry shows the placement
// "inside_level", then the time scale is put back to what it was; an advertisement shown to its
// end counts towards the user-acquisition milestones. The trigger then stays silent for
// GameAdsRemoteConfig::interTimeoutAfterInter seconds of game time before it can fire again.
//
// The A/B switch GameRemoteConfig::abAllowInGameInter decides whether the trigger volume's object
// is active; it is read at the first frame and again at every start of play.
//
// The trigger volume is a trigger collider on this component's object (trigger callbacks reach
// the collider's object), so switching the volume off also switches this component off; the
// start-of-play subscription is made at injection and so still reaches it. Main thread.
#pragma once

#include <tuple>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/Signals/StartGameSignal.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/ITriggerListener.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"
#include "services/ads/Ads/Service/IInterstialProvider.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Game::Controllers {

class InGameInterController : public platform::Component,
                              public platform::Injectable<InGameInterController>,
                              public platform::ITriggerListener {
 public:
  static constexpr const char* kPlacement = "inside_level";

  /// The trigger volume; its scene object is switched on or off as a whole.
  platform::Ref<platform::Collider> triggerCollider;

  /// Any service may be missing (null): without the provider or the configurations the trigger
  /// logs an error and never fires; without analytics nothing is counted.
  void Constructor(Analytics::GameAnalytics* gameAnalytics, RemoteConfig::GameRemoteConfig* remoteConfig,
                   Ads::Service::IInterstialProvider* interstialProvider,
                   RemoteConfig::GameAdsRemoteConfig* adsRemoteConfig, platform::SignalBus* signalBus);
  static constexpr auto InjectMethods = std::tuple{&InGameInterController::Constructor};

  /// The trigger volume's object active exactly when the A/B switch is on.
  void ProcessStartGameSignal(const Signals::StartGameSignal& signal);

  void OnTriggerEnter(platform::Collider& other) override;

  /// True from a firing until its re-arm delay ends.
  bool IgnoreCollision() const { return ignoreCollision_; }
  /// How many times the trigger has fired.
  int FiredCount() const { return fired_; }

  static void Describe(platform::ClassBuilder<InGameInterController>& c);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyAbSwitch();
  /// Freezes game time while the interstitial is awaited; the time scale is restored however
  /// the show ends (false, true, a fault, or a provider that throws).
  platform::Task<void> ShowInter();

  Analytics::GameAnalytics* gameAnalytics_ = nullptr;
  RemoteConfig::GameRemoteConfig* remoteConfig_ = nullptr;
  Ads::Service::IInterstialProvider* interstialProvider_ = nullptr;
  RemoteConfig::GameAdsRemoteConfig* adsRemoteConfig_ = nullptr;
  platform::ScopedSubscription startGame_;
  bool ignoreCollision_ = false;
  int fired_ = 0;
};

}  // namespace Game::Controllers
