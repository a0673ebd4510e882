// SPDX-License-Identifier: MIT
// The analytics interfaces: every event of the game goes through an IAnalyticsService, which
// hands it to each IAnalyticsNetwork.
//
// Parameters are a JSON object of scalars and texts (integers, doubles, bools, texts; null for an
// absent value); a null document stands for an absent dictionary. A network that holds an event
// keeps its own copy of the parameters.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Analytics {

using EventParameters = nlohmann::ordered_json;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Track(const std::string& eventName, const EventParameters& parameters, bool shouldAddCommonParams,
                     int mask) = 0;
  virtual void TrackUA(const std::string& eventName, const EventParameters& parameters) = 0;
};

class IAnalyticsNetwork : public IAnalytics {
 public:
  virtual void Init() = 0;
};

/// Names the fan-out service.
class IAnalyticsService : public IAnalyticsNetwork {
 public:
  /// The day-1 retention event; a service without a delivery of its own sends it with Track.
  virtual void TrackDayOne(const std::string& eventName, const EventParameters& parameters) {
    Track(eventName, parameters, true, -1);
  }
};

}  // namespace Analytics
