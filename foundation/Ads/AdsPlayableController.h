// SPDX-License-Identifier: MIT
// The game's one entry for rewarded advertisements and interstitials.
//
// This build has no advertising network: whether an advertisement is available and how its
// show ends are the public fields below (a test sets them), shows end at once, and every call
// is recorded in Calls(). The rewarded request's waiting rule is the real one: when no
// advertisement is available it waits rewardTimeoutDuration seconds of real time in a tween
// with the request's id, asks once more, and reports "unavailable" when the tween is killed or
// ends without a show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Ads/IInterstialProvider.h"
#include "foundation/Analytics/GameAnalytics.h"
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/Ctor.h"

namespace Ads {

class AdsPlayableController : public IInterstialProvider {
 public:
  using Action = std::function<void()>;
  struct Call {
    std::string operation;
    std::string placement;
  };

  using InjectCtor = platform::Ctor<RemoteConfig::GameAdsRemoteConfig&, Analytics::GameAnalytics*>;
  AdsPlayableController(RemoteConfig::GameAdsRemoteConfig& config, Analytics::GameAnalytics* gameAnalytics);

  /// Stand-in for the advertising network.
  bool RewardedAvailable = false;
  bool RewardedShowResult = true;
  bool InterstitialAvailable = false;
  bool InterstitialShowResult = true;

  /// Not awaited. An empty tweenId becomes "RewardTimeOut_" + placement. Available: onStartShow,
  /// then onSuccess (after the user-acquisition count) or onFail. Not available: the time-out
  /// tween as above, then onUnavailable unless a show started. Absent callbacks are skipped.
  void TryShowReward(const std::string& placement, std::string tweenId, Action onStartShow, Action onSuccess,
                     Action onFail, Action onUnavailable);
  /// False at once when no interstitial is available; otherwise sends "ad_interstitial_start"
  /// {"placement"} and answers how the show ended. The level gate is the caller's.
  platform::Task<bool> ShowInterstitial(const std::string& placement) override;

  const RemoteConfig::GameAdsRemoteConfig& Config() const { return config_; }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  void ShowRewarded(const Action& onStartShow, const Action& onSuccess, const Action& onFail);

  RemoteConfig::GameAdsRemoteConfig& config_;
  Analytics::GameAnalytics* gameAnalytics_;
  std::vector<Call> calls_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Ads
