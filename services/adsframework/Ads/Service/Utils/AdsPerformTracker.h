// SPDX-License-Identifier: MIT
// Show counters kept in the player preferences across runs: interstitials opened, rewarded
// advertisements that granted their reward, banner show requests.
#pragma once

namespace Ads::Service::Utils {

class AdsPerformTracker {
 public:
  static constexpr const char* InterstitialKey = "interstitial_perform_count";
  static constexpr const char* RewardedKey = "rewarded_perform_count";
  static constexpr const char* BannerKey = "banner_perform_count";

  /// The stored value, 0 when missing.
  static int InterstitialCounter();
  static int RewardedCounter();
  static int BannerCounter();
  /// Store the counter + 1.
  static void TrackInterstitialShow();
  static void TrackRewardedShow();
  static void TrackBannerShow();
};

}  // namespace Ads::Service::Utils
