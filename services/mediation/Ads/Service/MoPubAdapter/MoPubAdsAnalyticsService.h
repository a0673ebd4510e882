// SPDX-License-Identifier: MIT
// The event service of the mediation build: making it starts the impression reporter, whose
// events go, like every event of this service, to the ads model's sink of the moment.
#pragma once

#include "services/adsframework/Ads/Service/Analytics/IAdsAnalyticsService.h"

namespace Ads::Service::MoPubAdapter {

class MoPubAdsAnalyticsService : public Analytics::AdsAnalyticsService {
 public:
  MoPubAdsAnalyticsService();
};

}  // namespace Ads::Service::MoPubAdapter
