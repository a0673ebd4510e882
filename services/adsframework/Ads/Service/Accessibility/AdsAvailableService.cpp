// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Accessibility/IAdsAvailableService.h"

#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionTracker.h"

namespace Ads::Service::Accessibility {

using Model::InternalAdsServiceModel;
using Utils::AdsTimeTracker;

// Every term of a rule is evaluated, in order, even after one is false: the adapter is asked and
// the time tracker used on every call that passed the connectivity test.

bool InternalAdsAvailableService::RewardedAvailable(const std::string& placement) {
  // Configuration and adapter are fetched once, so all terms below judge the same pair. Both are
  // used without a null test, so the model must hold them before this is called.
  const auto config = InternalAdsServiceModel::Config();
  const auto adapter = InternalAdsServiceModel::Adapter();
  bool available = config->isRewardedEnable;
  available &= Config::HasPlacement(config->RewardedPlacements, placement);
  available &= adapter->IsRewardedReady();
  // Not a waiting time: zero already passes, and only a negative reading, meaning a stamp later
  // than now, refuses.
  available &= AdsTimeTracker::SecondsFromRewardedShow() >= 0.0;
  return available;
}

// Showing a rewarded advertisement also delays the next interstitial, while the rewarded rule has
// no such link back to interstitials.
bool InternalAdsAvailableService::InterstitialAvailable(const std::string& placement) {
  const auto config = InternalAdsServiceModel::Config();
  const auto adapter = InternalAdsServiceModel::Adapter();
  bool available = config->isInterEnabled;
  available &= Config::HasPlacement(config->InterPlacements, placement);
  available &= adapter->IsInterstitialReady();
  // With a time-out of 30, a reading of 29 refuses and 30 allows. The three time-outs are joined
  // by "and", so the one with the most time left decides. A time-out of 0 still refuses a negative
  // reading.
  available &= AdsTimeTracker::SecondsFromInterstitialShow() >= config->interTimeoutAfterInter;
  available &= AdsTimeTracker::SecondsFromRewardedShow() >= config->interTimeoutAfterReward;
  available &= AdsTimeTracker::SecondsFromAppStart() >= config->interTimeoutAfterOpenApp;
  return available;
}

// Banners have no time rule, so this is the one rule here that never touches the time tracker.
bool InternalAdsAvailableService::BannerAvailable(const std::string& placement) {
  const auto config = InternalAdsServiceModel::Config();
  const auto adapter = InternalAdsServiceModel::Adapter();
  bool available = config->isBannerEnabled;
  available &= Config::HasPlacement(config->BannerPlacements, placement);
  available &= adapter->IsBannerReady();
  return available;
}

// The connection test comes first and short-circuits: while offline neither the model nor the
// adapter is consulted. Calling RewardedAvailable directly skips this test.
bool InternalAdsAvailableService::IsRewardedAvailable(const std::string& placement) {
  return Web::NetworkConnectionTracker::HasConnection() && RewardedAvailable(placement);
}

bool InternalAdsAvailableService::IsInterstitialAvailable(const std::string& placement) {
  return Web::NetworkConnectionTracker::HasConnection() && InterstitialAvailable(placement);
}

bool InternalAdsAvailableService::IsBannerAvailable(const std::string& placement) {
  return Web::NetworkConnectionTracker::HasConnection() && BannerAvailable(placement);
}

// Holds no state of its own: instances of this class give the same answers, because the rule works
// on the shared model.
bool AdsAvailableService::IsRewardedAvailable(const std::string& placement) {
  return InternalAdsAvailableService::IsRewardedAvailable(placement);
}

bool AdsAvailableService::IsInterstitialAvailable(const std::string& placement) {
  return InternalAdsAvailableService::IsInterstitialAvailable(placement);
}

bool AdsAvailableService::IsBannerAvailable(const std::string& placement) {
  return InternalAdsAvailableService::IsBannerAvailable(placement);
}

}  // namespace Ads::Service::Accessibility
