// SPDX-License-Identifier: MIT
#include "foundation/Ads/AdsPlayableController.h"

#include <memory>

#include "foundation/Analytics/GameAnalytics.h"
#include "platform/Tween.h"

namespace Ads {
namespace {

void Run(const AdsPlayableController::Action& action) {
  if (action) action();
}

}  // namespace

AdsPlayableController::AdsPlayableController(RemoteConfig::GameAdsRemoteConfig& config,
                                             Analytics::GameAnalytics* gameAnalytics)
    : config_(config), gameAnalytics_(gameAnalytics) {}

void AdsPlayableController::ShowRewarded(const Action& onStartShow, const Action& onSuccess, const Action& onFail) {
  Run(onStartShow);
  if (RewardedShowResult) {
    if (gameAnalytics_ != nullptr) gameAnalytics_->UaAnalytics.TryTrackAdShown();
    Run(onSuccess);
  } else {
    Run(onFail);
  }
}

void AdsPlayableController::TryShowReward(const std::string& placement, std::string tweenId, Action onStartShow,
                                          Action onSuccess, Action onFail, Action onUnavailable) {
  calls_.push_back({"TryShowReward", placement});
  if (tweenId.empty()) tweenId = "RewardTimeOut_" + placement;
  if (RewardedAvailable) {
    ShowRewarded(onStartShow, onSuccess, onFail);
    return;
  }
  auto showStarted = std::make_shared<bool>(false);
  // The controller dies with its scene; a time-out that outlives it reports nothing.
  const std::weak_ptr<int> alive = alive_;
  platform::Tween::Value(0.f, 1.f, config_.rewardTimeoutDuration, [](float) {})
      .SetId(tweenId)
      .SetUpdate(platform::Clock::Real)
      .OnComplete([this, alive, showStarted, onStartShow, onSuccess, onFail] {
        if (alive.expired() || !RewardedAvailable) return;
        *showStarted = true;
        ShowRewarded(onStartShow, onSuccess, onFail);
      })
      // Runs after OnComplete too, so a time-out without a show ends here as well.
      .OnKill([alive, showStarted, onUnavailable] {
        if (!alive.expired() && !*showStarted) Run(onUnavailable);
      });
}

platform::Task<bool> AdsPlayableController::ShowInterstitial(const std::string& placement) {
  calls_.push_back({"ShowInterstitial", placement});
  if (!InterstitialAvailable) return platform::FromResult(false);
  if (gameAnalytics_ != nullptr) gameAnalytics_->SendEvent("ad_interstitial_start", {{"placement", placement}});
  return platform::FromResult(InterstitialShowResult);
}

}  // namespace Ads
