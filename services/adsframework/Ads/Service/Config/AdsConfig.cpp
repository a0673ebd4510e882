// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Config/AdsConfig.h"

#include "platform/Assets.h"
#include "platform/Log.h"

namespace Ads::Service::Config {
namespace {

// An empty text gives no list; a text that is not a placement list gives no list and an error
// line, so a bad text never stops the rest of the configuration from being read.
std::optional<AdPlacements> ParseList(const std::string& text, const char* field) {
  if (text.empty()) return std::nullopt;
  std::string error;
  auto parsed = AdPlacements::Parse(text, &error);
  if (!parsed)
    platform::Log::Error("Ads config: '{}' is not a placement list ({}); it holds no placement", field, error);
  return parsed;
}

}  // namespace

void AdsConfig::OnEnable() {
  RewardedPlacements = ParseList(rewardPlacements, "rewardPlacements");
  InterPlacements = ParseList(interPlacements, "interPlacements");
  BannerPlacements = ParseList(bannerPlacements, "bannerPlacements");
}

std::shared_ptr<AdsConfig> AdsConfig::CreateEmpty() {
  auto config = std::make_shared<AdsConfig>();
  config->OnEnable();
  return config;
}

std::shared_ptr<AdsConfig> AdsConfig::Load(std::string_view assetPath) {
  std::shared_ptr<AdsConfig> config = platform::Assets::LoadNew<AdsConfig>(assetPath);
  config->OnEnable();
  return config;
}

}  // namespace Ads::Service::Config
