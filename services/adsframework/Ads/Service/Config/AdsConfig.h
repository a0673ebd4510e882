// SPDX-License-Identifier: MIT
// The ads framework's configuration: which kinds may be shown, the interstitial time-outs, the
// placement lists and the interstitial milestone steps. It can be a settings asset, or be made
// empty at run time and filled by the host.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TypeOf.h"
#include "services/adsframework/Ads/Service/Config/AdPlacements.h"

namespace Ads::Service::Config {

class AdsConfig {
 public:
  /// Rewarded advertisements allowed at all.
  bool isRewardedEnable = false;
  /// Interstitials allowed at all.
  bool isInterEnabled = false;
  /// Banners allowed at all.
  bool isBannerEnabled = false;
  /// Minimum seconds from the last interstitial to the next.
  double interTimeoutAfterInter = 0.0;
  /// Minimum seconds from the last rewarded advertisement to the next interstitial.
  double interTimeoutAfterReward = 0.0;
  /// Minimum seconds from the start stamp of the time tracker to the first interstitial.
  double interTimeoutAfterOpenApp = 0.0;
  /// JSON texts of the three placement lists ({"value":["revive"]}).
  std::string rewardPlacements;
  std::string interPlacements;
  std::string bannerPlacements;
  /// Interstitial show counts at which a milestone event is sent; empty sends none.
  std::vector<int> interPerformSteps;

  /// The parsed lists; absent holds no placement. Hosts that change the lists at run time
  /// assign these directly (the texts are read once, by OnEnable).
  std::optional<AdPlacements> RewardedPlacements;
  std::optional<AdPlacements> InterPlacements;
  std::optional<AdPlacements> BannerPlacements;

  /// Parses the three texts into the lists, rewarded, interstitial, banner. An empty text gives
  /// an absent list; a malformed one gives an absent list and an error line naming the field.
  void OnEnable();

  /// A configuration with every default (nothing allowed), enabled.
  static std::shared_ptr<AdsConfig> CreateEmpty();
  /// The settings asset at `assetPath`, enabled. Throws platform::AssetError when it cannot be
  /// read.
  static std::shared_ptr<AdsConfig> Load(std::string_view assetPath);

  static void Describe(platform::ClassBuilder<AdsConfig>& c) {
    c.Name("Ads.Service.Config.AdsConfig", "Game");
    c.Field("isRewardedEnable", &AdsConfig::isRewardedEnable);
    c.Field("isInterEnabled", &AdsConfig::isInterEnabled);
    c.Field("isBannerEnabled", &AdsConfig::isBannerEnabled);
    c.Field("interTimeoutAfterInter", &AdsConfig::interTimeoutAfterInter);
    c.Field("interTimeoutAfterReward", &AdsConfig::interTimeoutAfterReward);
    c.Field("interTimeoutAfterOpenApp", &AdsConfig::interTimeoutAfterOpenApp);
    c.Field("rewardPlacements", &AdsConfig::rewardPlacements);
    c.Field("interPlacements", &AdsConfig::interPlacements);
    c.Field("bannerPlacements", &AdsConfig::bannerPlacements);
    c.Field("interPerformSteps", &AdsConfig::interPerformSteps);
  }
};

}  // namespace Ads::Service::Config
