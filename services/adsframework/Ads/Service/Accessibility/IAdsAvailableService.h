// SPDX-License-Identifier: MIT
// Whether an advertisement of a kind may be shown now for a named placement.
#pragma once

#include <string>

#include "services/adsframework/Ads/Service/IAdsService.h"

namespace Ads::Service::Accessibility {

class IAdsAvailableService : public IAdsService {
 public:
  virtual bool IsRewardedAvailable(const std::string& placement) = 0;
  virtual bool IsInterstitialAvailable(const std::string& placement) = 0;
  virtual bool IsBannerAvailable(const std::string& placement) = 0;
};

/// The rules: false while offline; otherwise the kind's rule, which reads the model's
/// configuration and adapter at each call and evaluates every term (all comparisons
/// inclusive):
///   rewarded:     enabled, listed, adapter ready, no fail stamp in the future;
///   interstitial: enabled, listed, adapter ready, and the three time-outs since the last
///                 interstitial, the last rewarded and the start stamp;
///   banner:       enabled, listed, adapter ready.
class InternalAdsAvailableService {
 public:
  static bool IsRewardedAvailable(const std::string& placement);
  static bool IsInterstitialAvailable(const std::string& placement);
  static bool IsBannerAvailable(const std::string& placement);
  static bool RewardedAvailable(const std::string& placement);
  static bool InterstitialAvailable(const std::string& placement);
  static bool BannerAvailable(const std::string& placement);
};

class AdsAvailableService : public IAdsAvailableService {
 public:
  bool IsRewardedAvailable(const std::string& placement) override;
  bool IsInterstitialAvailable(const std::string& placement) override;
  bool IsBannerAvailable(const std::string& placement) override;
};

}  // namespace Ads::Service::Accessibility
