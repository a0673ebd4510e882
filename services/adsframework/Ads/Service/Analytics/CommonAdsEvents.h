// SPDX-License-Identifier: MIT
// Names of the ads framework's lifecycle events and their parameters.
#pragma once

namespace Ads::Service::Analytics {

struct CommonAdsEvents {
  static constexpr const char* AD_INTERSTITIAL_START = "ad_interstitial_start";
  static constexpr const char* AD_INTERSTITIAL_SHOW = "ad_interstitial_show";
  static constexpr const char* AD_INTERSTITIAL_FAIL = "ad_interstitial_fail";
  static constexpr const char* AD_REWARDED_START = "ad_rewarded_start";
  static constexpr const char* AD_REWARDED_SHOW = "ad_rewarded_show";
  static constexpr const char* AD_REWARDED_FAIL = "ad_rewarded_fail";
  static constexpr const char* AD_REWARDED_CANCEL = "ad_rewarded_cancel";
  /// A prefix: the interstitial count follows in decimal ("ad_performed_inter_10").
  static constexpr const char* AD_PERFORMED_INTER = "ad_performed_inter_";
};

struct CommonAdsParameters {
  static constexpr const char* PLACEMENT = "placement";
  static constexpr const char* FAIL_REASON = "fail_reason";
};

}  // namespace Ads::Service::Analytics
