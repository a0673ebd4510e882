// SPDX-License-Identifier: MIT
// The ads model's first sink: logs the event's name and sends nothing.
#pragma once

#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"

namespace Ads::Service::Analytics {

class DefaultAdsAnalytics : public IAdsAnalytics {
 public:
  /// Logs "Default analytics event track without send : <event name>"; the parameters are
  /// dropped.
  void Track(const std::string& eventName, const std::optional<AdsEventParameters>& parameters) override;
};

}  // namespace Ads::Service::Analytics
