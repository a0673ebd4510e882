// SPDX-License-Identifier: MIT
// The game's sink for the ads framework's events: adds the game's coins, level number and
// session id to each ad event and sends it through the analytics fan-out, so that ad events
// reach every analytics network like the game's own. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/adsframework/Ads/Service/Analytics/IAdsAnalytics.h"
#include "services/analytics/Analytics/IAnalytics.h"

namespace QuillonCommon::SaveSystem {
class DataContainer;
}

namespace Ads::Service {

class AdsAnalyticsAdapter : public Analytics::IAdsAnalytics {
 public:
  /// Both must outlive the adapter, or the adapter must be detached first.
  AdsAnalyticsAdapter(::Analytics::IAnalyticsService& analyticsService,
                      QuillonCommon::SaveSystem::DataContainer& dataContainer)
      : analyticsService_(&analyticsService), dataContainer_(&dataContainer) {}

  /// The event's parameters, with the game's parameters added, to every network through
  /// Track(eventName, parameters, true, -1). Nothing once detached.
  void Track(const std::string& eventName, const std::optional<Analytics::AdsEventParameters>& parameters) override;

  /// Adds "coins" (double: the saved inventory's "coins"), "level_number" (int: levels won + 1)
  /// and "session_id" (int: the saved session id), in this order. A parameter the framework set
  /// already keeps the framework's value (logged as a warning); the event is sent all the same.
  void AddCommonParameters(::Analytics::EventParameters& parameters) const;

  /// From now on the adapter sends nothing (the service and the records are going away).
  void Detach() {
    analyticsService_ = nullptr;
    dataContainer_ = nullptr;
  }

 private:
  ::Analytics::IAnalyticsService* analyticsService_;
  QuillonCommon::SaveSystem::DataContainer* dataContainer_;
};

}  // namespace Ads::Service
