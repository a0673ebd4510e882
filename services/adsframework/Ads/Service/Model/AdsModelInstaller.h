// SPDX-License-Identifier: MIT
// The host's way into the ads model.
#pragma once

#include <memory>
#include <utility>

#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"

namespace Ads::Service::Model {

/// The public entry for host code: each call replaces one field of the model.
class AdsModelInstaller {
 public:
  static void InstallConfig(std::shared_ptr<Config::AdsConfig> config) {
    InternalAdsServiceModel::InstallAdsConfig(std::move(config));
  }
  static void InstallAdapter(std::shared_ptr<Display::IAdsAdapter> adapter) {
    InternalAdsServiceModel::InstallAdsAdapter(std::move(adapter));
  }
  static void InstallAnalytics(std::shared_ptr<Analytics::IAdsAnalytics> analytics) {
    InternalAdsServiceModel::InstallAdsAnalytics(std::move(analytics));
  }
};

}  // namespace Ads::Service::Model
