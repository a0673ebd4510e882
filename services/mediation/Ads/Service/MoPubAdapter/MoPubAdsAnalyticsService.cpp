// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsAnalyticsService.h"

#include <memory>

#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterFactory.h"

namespace Ads::Service::MoPubAdapter {

// The reporter outlives any one service object, so it gets a forwarder of its own that sends
// to the model's sink of the moment, exactly as this service does, rather than a pointer to
// this object.
MoPubAdsAnalyticsService::MoPubAdsAnalyticsService() {
  MoPubAdapterFactory::ResolveMoPubAnalytics(std::make_shared<Analytics::AdsAnalyticsService>());
}

}  // namespace Ads::Service::MoPubAdapter
