// SPDX-License-Identifier: MIT
// The framework's event service as a host binds it: an IAdsAnalytics that forwards to the sink
// installed in the ads model at each call.
#pragma once

#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/adsframework/Ads/Service/IAdsService.h"

namespace Ads::Service::Analytics {

class IAdsAnalyticsService : public IAdsAnalytics, public IAdsService {};

/// Forwards every event to the model's active sink, read at each call (a sink installed later
/// takes effect at once).
class InternalAdsAnalyticsService {
 public:
  static void Track(const std::string& eventName, const std::optional<AdsEventParameters>& parameters);
};

class AdsAnalyticsService : public IAdsAnalyticsService {
 public:
  void Track(const std::string& eventName, const std::optional<AdsEventParameters>& parameters) override;
};

}  // namespace Ads::Service::Analytics
