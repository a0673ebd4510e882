// SPDX-License-Identifier: MIT
// Advertising rules, placement lists and the minimum application version, tunable remotely.
// Loaded from the resource "Common/GameAdsRemoteSO".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/RemoteConfig/BaseRemoteConfig.h"
#include "services/adsframework/Ads/Service/Config/AdPlacements.h"

namespace RemoteConfig {

class GameAdsRemoteConfig : public BaseRemoteConfig {
 public:
  static constexpr const char* ResourcePath = "Common/GameAdsRemoteSO";

  GameAdsRemoteConfig();

  std::string minimalAppVersion;
  // Inter
  /// Seconds after an interstitial before the next one.
  std::int32_t interTimeoutAfterInter = 0;
  /// Seconds after a rewarded advertisement before an interstitial.
  std::int32_t interTimeoutAfterReward = 0;
  /// Seconds after the start before the first interstitial.
  std::int32_t interTimeoutAfterOpenApp = 0;
  /// JSON text {"value": [placement names]}.
  std::string interPlacements;
  std::int32_t interMinLevel = 0;
  bool interEnabled = false;
  // Reward
  std::string rewardedPlacements;
  bool rewardedEnabled = false;
  // Banner
  std::string bannerPlacements;
  std::int32_t bannerMinLevel = 0;
  bool bannerEnabled = false;
  /// Seconds a rewarded request waits for an advertisement to become available.
  float rewardTimeoutDuration = 10.f;

  /// The placement lists parsed at the last field update; empty until the first. A text that is
  /// not a placement list leaves the list parsed before (logged).
  std::optional<Ads::Service::Config::AdPlacements> InterPlacements;
  std::optional<Ads::Service::Config::AdPlacements> RewardedPlacements;
  std::optional<Ads::Service::Config::AdPlacements> BannerPlacements;

  static void Describe(platform::ClassBuilder<GameAdsRemoteConfig>& c);

 protected:
  void OnUpdatedCalled() override;
};

}  // namespace RemoteConfig
