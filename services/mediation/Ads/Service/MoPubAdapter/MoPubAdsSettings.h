// SPDX-License-Identifier: MIT
// The mediation build's ad-unit ids as one record.
#pragma once

#include <string>
#include <utility>

namespace Ads::Service::MoPubAdapter {

// Carries the app key and the ad-unit ids as plain texts, with separate banner units for phone and
// tablet. The constructor's parameters are all strings, so swapped arguments still compile: keep
// to the field order. A default-constructed record has every text empty.
struct MoPubAdsSettings {
  MoPubAdsSettings() = default;
  MoPubAdsSettings(std::string appKeyText, std::string bannerPhone, std::string bannerTablet, std::string reward,
                   std::string inter)
      : appKey(std::move(appKeyText)),
        bannerUnitPhone(std::move(bannerPhone)),
        bannerUnitTablet(std::move(bannerTablet)),
        rewardUnit(std::move(reward)),
        interUnit(std::move(inter)) {}

  std::string appKey;
  std::string bannerUnitPhone;
  std::string bannerUnitTablet;
  std::string rewardUnit;
  std::string interUnit;
};

}  // namespace Ads::Service::MoPubAdapter
