// SPDX-License-Identifier: MIT
// The game's one entry for rewarded advertisements and interstitials.
//
// The advertisements come from the ad-mediation service of the SDK stand-ins
// (platform::Sdk::Ads(), scripted by the "ads" section of the SDK settings). Every request is
// also recorded in Calls(). The rewarded request's waiting rule: when no advertisement is
// available it waits rewardTimeoutDuration seconds of real time in a tween with the request's
// id, asks once more, and reports "unavailable" when the tween is killed or ends without a
// show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/Ctor.h"
#include "services/ads/Ads/Service/IInterstialProvider.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Ads {

class AdsPlayableController : public Service::IInterstialProvider {
 public:
  using Action = std::function<void()>;
  struct Call {
    std::string operation;
    std::string placement;
  };

  using InjectCtor = platform::Ctor<RemoteConfig::GameAdsRemoteConfig&, Analytics::GameAnalytics*>;
  AdsPlayableController(RemoteConfig::GameAdsRemoteConfig& config, Analytics::GameAnalytics* gameAnalytics);

  /// Not awaited. An empty tweenId becomes "RewardTimeOut_" + placement. Available: onStartShow,
  /// then, when the show ends, onSuccess (after the user-acquisition count) or onFail (also when
  /// the show throws: "ShowRewarded Exception: '<message>':" is logged). Not available: the
  /// time-out tween as above, then onUnavailable unless a show started. Absent callbacks are
  /// skipped; nothing is called once the controller is gone.
  void TryShowReward(const std::string& placement, std::string tweenId, Action onStartShow, Action onSuccess,
                     Action onFail, Action onUnavailable);
  /// False at once when no interstitial is available; otherwise sends "ad_interstitial_start"
  /// {"placement"} and answers how the show ended (false, with "ShowInterstitial Exception:
  /// '<message>':" logged, when it throws). The level gate is the caller's.
  platform::Task<bool> ShowInterstitial(const std::string& placement) override;

  const RemoteConfig::GameAdsRemoteConfig& Config() const { return config_; }
  /// The requests made so far, oldest first.
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  void ShowRewarded(const std::string& placement, Action onStartShow, Action onSuccess, Action onFail);

  RemoteConfig::GameAdsRemoteConfig& config_;
  Analytics::GameAnalytics* gameAnalytics_;
  std::vector<Call> calls_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Ads
