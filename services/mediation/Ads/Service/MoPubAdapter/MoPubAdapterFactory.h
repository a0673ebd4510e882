// SPDX-License-Identifier: MIT
// The single mediation adapter and its single impression reporter of the process.
#pragma once

#include <memory>

#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsAdapter.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAnalytics.h"

namespace Ads::Service::MoPubAdapter {

class MoPubAdapterFactory {
 public:
  /// The single adapter; the first call reads the ad-unit ids from the key storage and the SDK
  /// manager's settings file.
  static std::shared_ptr<MoPubAdsAdapter> ResolveMoPubAdapter();
  /// The single impression reporter; the first call makes it over the adapter with `adsAnalytics`
  /// as its sink, later calls return it and ignore their argument.
  static MoPubAnalytics& ResolveMoPubAnalytics(std::shared_ptr<Analytics::IAdsAnalytics> adsAnalytics);
  /// Drops both (tests, and a fresh start of the game in one process).
  static void Reset();

 private:
  static std::shared_ptr<MoPubAdsAdapter>& moPubAdapter();
  static std::unique_ptr<MoPubAnalytics>& moPubAnalytics();
};

}  // namespace Ads::Service::MoPubAdapter
