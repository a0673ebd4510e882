// SPDX-License-Identifier: MIT
// The process-wide model of the ads framework: the active configuration, adapter and event
// sink. Installed objects are shared with whoever installed them. Main thread.
#pragma once

#include <memory>

#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/adsframework/Ads/Service/Config/AdsConfig.h"
#include "services/adsframework/Ads/Service/Display/IAdsAdapter.h"

namespace Ads::Service::Model {

class InternalAdsServiceModel {
 public:
  /// The active configuration. When none was installed, makes an empty one (nothing allowed),
  /// keeps it and logs the error line "Stored config is null. Create instance of new AdsConfig"
  /// once.
  static std::shared_ptr<Config::AdsConfig> Config();
  /// The active adapter; a DefaultAdsAdapter until one is installed.
  static std::shared_ptr<Display::IAdsAdapter> Adapter();
  /// The active sink; a DefaultAdsAnalytics until one is installed.
  static std::shared_ptr<Analytics::IAdsAnalytics> Analytics();

  static void InstallAdsConfig(std::shared_ptr<Config::AdsConfig> config);
  static void InstallAdsAdapter(std::shared_ptr<Display::IAdsAdapter> adapter);
  static void InstallAdsAnalytics(std::shared_ptr<Analytics::IAdsAnalytics> analytics);

  /// Back to the state of a fresh process: no configuration, the default adapter and sink.
  /// For a host that starts the framework again in the same process (and for tests).
  static void Reset();
};

}  // namespace Ads::Service::Model
