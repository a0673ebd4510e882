// SPDX-License-Identifier: MIT
// Copies the advertising remote settings into the ads framework's configuration, once when made
// and again after every update of the remote record, for as long as it lives.
#pragma once

#include <memory>

#include "foundation/RemoteConfig/GameAdsRemoteConfig.h"
#include "platform/Event.h"
#include "services/adsframework/Ads/Service/Config/AdsConfig.h"

namespace Ads::Service {

class AdsRemoteConfigAdapter {
 public:
  /// `remote` may be absent; it must outlive the adapter.
  explicit AdsRemoteConfigAdapter(RemoteConfig::GameAdsRemoteConfig* remote) : remote_(remote) {}

  /// A new, empty configuration; with a remote record, subscribed to its updates and filled
  /// from it once.
  std::shared_ptr<Config::AdsConfig> Init();
  void OnRemoteConfigUpdate(bool fromServer);

  /// Copies the banner, interstitial and rewarded placement lists, the three enabled flags and
  /// the three interstitial time-outs (whole seconds); nothing else.
  static void UpdateAdsConfigValues(Config::AdsConfig& local, const RemoteConfig::GameAdsRemoteConfig& remote);

  const std::shared_ptr<Config::AdsConfig>& LocalConfig() const { return config_; }

 private:
  RemoteConfig::GameAdsRemoteConfig* remote_;
  std::shared_ptr<Config::AdsConfig> config_;
  platform::ScopedSubscription subscription_;
};

}  // namespace Ads::Service
