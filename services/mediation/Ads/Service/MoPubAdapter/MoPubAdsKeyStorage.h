// SPDX-License-Identifier: MIT
// The ad-unit ids of the mediation build, kept in the player preferences. A missing id reads as
// the mediation service's public test unit of its kind (MoPubAdapterTestKeys, entry "ALL").
#pragma once

#include <string>

#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsSettings.h"

namespace Ads::Service::MoPubAdapter {

class MoPubAdsKeyStorage {
 public:
  static constexpr const char* APP_ID = "APP_ID";
  static constexpr const char* BANNER_PHONE_UNITS = "BANNER_UNITS";
  static constexpr const char* BANNER_TABLET_UNITS = "BANNER_TABLET_UNITS";
  static constexpr const char* REWARDED_UNITS = "REWARDED_UNITS";
  static constexpr const char* INTER_UNITS = "INTER_UNITS";

  static std::string GetAppId();
  static std::string GetBannerPhoneId();
  static std::string GetBannerTabletId();
  static std::string GetRewardedId();
  static std::string GetInterId();
  static MoPubAdsSettings GetSettingsKeys();

  static void SetAppId(const std::string& value);
  static void SetBannerPhoneUnits(const std::string& value);
  static void SetBannerTabletUnits(const std::string& value);
  static void SetInterUnits(const std::string& value);
  static void SetRewardedUnits(const std::string& value);
  /// App id, phone banner, tablet banner, interstitial, rewarded.
  static void SetSettingsKeys(const MoPubAdsSettings& settings);
};

}  // namespace Ads::Service::MoPubAdapter
