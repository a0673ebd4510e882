// SPDX-License-Identifier: MIT
#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"

#include "platform/Log.h"

namespace RemoteConfig {
namespace {

// Ties the advertising fields to their remote keys and turns three placement texts into lists
// after a field update. The base class reads the keys and minimums from the description, writes
// the accepted values and then calls OnUpdatedCalled. That hook parses the texts before OnUpdated
// is raised, so handlers of that event find the lists up to date. The three texts are parsed
// separately, so a bad one leaves its own list as it was and does not affect the other two.
void ParseInto(std::optional<Ads::Service::Config::AdPlacements>& list, const std::string& text, const char* field) {
  std::string error;
  if (auto parsed = Ads::Service::Config::AdPlacements::Parse(text, &error)) {
    list = std::move(parsed);
    return;
  }
  platform::Log::Warning("Remote config: '{}' is not a placement list ({}); the previous list stays", field, error);
}

}  // namespace

// The base looks up the description of the actual class and throws if there is none, so
// constructing the asset makes sure that it is described.
GameAdsRemoteConfig::GameAdsRemoteConfig() { static_cast<void>(platform::ClassOf<GameAdsRemoteConfig>()); }

void GameAdsRemoteConfig::Describe(platform::ClassBuilder<GameAdsRemoteConfig>& c) {
  constexpr auto key = BaseRemoteConfig::RemoteKeyAttribute;
  constexpr auto min = BaseRemoteConfig::RemoteMinAttribute;
  c.Name("RemoteConfig.GameAdsRemoteConfig", "Game");
  c.Base<BaseRemoteConfig>();
  c.Field("minimalAppVersion", &GameAdsRemoteConfig::minimalAppVersion).Attribute(key, "minimal_app_version");
  // With this minimum a remote -5 is refused and the field keeps its value, while 0 is accepted.
  c.Field("interTimeoutAfterInter", &GameAdsRemoteConfig::interTimeoutAfterInter)
      .Attribute(key, "ad_inter_timeout")
      .Attribute(min, "0");
  c.Field("interTimeoutAfterReward", &GameAdsRemoteConfig::interTimeoutAfterReward)
      .Attribute(key, "ad_reward_timeout")
      .Attribute(min, "0");
  c.Field("interTimeoutAfterOpenApp", &GameAdsRemoteConfig::interTimeoutAfterOpenApp)
      .Attribute(key, "ad_interstitial_mintime")
      .Attribute(min, "0");
  c.Field("interPlacements", &GameAdsRemoteConfig::interPlacements).Attribute(key, "ad_inter_placements");
  c.Field("interMinLevel", &GameAdsRemoteConfig::interMinLevel)
      .Attribute(key, "ad_interstitial_minlevel")
      .Attribute(min, "0");
  c.Field("interEnabled", &GameAdsRemoteConfig::interEnabled).Attribute(key, "ad_inter_enabled");
  c.Field("rewardedPlacements", &GameAdsRemoteConfig::rewardedPlacements).Attribute(key, "ad_rewarded_placements");
  c.Field("rewardedEnabled", &GameAdsRemoteConfig::rewardedEnabled).Attribute(key, "ad_rewarded_enabled");
  c.Field("bannerPlacements", &GameAdsRemoteConfig::bannerPlacements).Attribute(key, "ad_banner_placements");
  c.Field("bannerMinLevel", &GameAdsRemoteConfig::bannerMinLevel)
      .Attribute(key, "ad_banner_minlevel")
      .Attribute(min, "0");
  c.Field("bannerEnabled", &GameAdsRemoteConfig::bannerEnabled).Attribute(key, "ad_banner_enabled");
  // As a float this field could also receive NaN or infinity; the base refuses both.
  c.Field("rewardTimeoutDuration", &GameAdsRemoteConfig::rewardTimeoutDuration)
      .Attribute(key, "reward_ad_timout_duration")
      .Attribute(min, "0");
}

// This also runs after a failed fetch, so texts that came with the asset still get parsed.
void GameAdsRemoteConfig::OnUpdatedCalled() {
  ParseInto(InterPlacements, interPlacements, "interPlacements");
  ParseInto(RewardedPlacements, rewardedPlacements, "rewardedPlacements");
  ParseInto(BannerPlacements, bannerPlacements, "bannerPlacements");
}

}  // namespace RemoteConfig
