// SPDX-License-Identifier: MIT
// The sink of the ads framework's events: the host installs one in the ads model and decides
// where the events go.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsParameter.h"

namespace Ads::Service::Analytics {

/// An event's parameters, in insertion order.
using AdsEventParameters = std::vector<platform::AnalyticsParameter>;

class IAdsAnalytics {
 public:
  virtual ~IAdsAnalytics() = default;
  /// `parameters` may be absent (milestone events carry none).
  virtual void Track(const std::string& eventName, const std::optional<AdsEventParameters>& parameters) = 0;
};

}  // namespace Ads::Service::Analytics
