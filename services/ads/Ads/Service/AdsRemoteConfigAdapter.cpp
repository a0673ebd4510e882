// SPDX-License-Identifier: MIT
#include "services/ads/Ads/Service/AdsRemoteConfigAdapter.h"

namespace Ads::Service {

// Builds one shared ads configuration and keeps it in step with the remote record. Later updates
// are written into that same object, so holders of the returned pointer see new values without
// asking again. Calling Init again makes a new object, and earlier holders then receive no more
// updates. Without a remote record the configuration stays as CreateEmpty left it.
std::shared_ptr<Config::AdsConfig> AdsRemoteConfigAdapter::Init() {
  config_ = Config::AdsConfig::CreateEmpty();
  if (remote_ == nullptr) return config_;
  // Subscribing after the record's update calls the handler at once; the copy below then repeats it.
  subscription_ = remote_->OnUpdated().SubscribeScoped([this](bool fromServer) { OnRemoteConfigUpdate(fromServer); });
  UpdateAdsConfigValues(*config_, *remote_);
  return config_;
}

void AdsRemoteConfigAdapter::OnRemoteConfigUpdate(bool /*fromServer*/) {
  if (remote_ != nullptr && config_) UpdateAdsConfigValues(*config_, *remote_);
}

void AdsRemoteConfigAdapter::UpdateAdsConfigValues(Config::AdsConfig& local,
                                                   const RemoteConfig::GameAdsRemoteConfig& remote) {
  // Each list is replaced whole, not merged: a placement gone from the remote list is gone here
  // too.
  local.BannerPlacements = remote.BannerPlacements;
  local.InterPlacements = remote.InterPlacements;
  local.RewardedPlacements = remote.RewardedPlacements;
  local.isBannerEnabled = remote.bannerEnabled;
  local.isInterEnabled = remote.interEnabled;
  local.isRewardedEnable = remote.rewardedEnabled;
  local.interTimeoutAfterInter = remote.interTimeoutAfterInter;
  local.interTimeoutAfterReward = remote.interTimeoutAfterReward;
  local.interTimeoutAfterOpenApp = remote.interTimeoutAfterOpenApp;
}

}  // namespace Ads::Service
