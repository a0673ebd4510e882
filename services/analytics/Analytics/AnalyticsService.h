// SPDX-License-Identifier: MIT
// The analytics fan-out: every event goes to each network in turn, and each network decides
// for itself whether it takes it (its mask bit, the consent block) and whether it sends it at
// once or holds it until its SDK is ready. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/analytics/Analytics/CommonParametersProvider.h"
#include "services/analytics/Analytics/IAnalytics.h"

namespace Core {
class AppEventsBroadcaster;
}

namespace Analytics {

class FirebaseService;

class AnalyticsService : public IAnalyticsService {
 public:
  using Networks = std::vector<std::shared_ptr<IAnalyticsNetwork>>;

  AnalyticsService(Networks networks, std::shared_ptr<CommonParametersProvider> commonParametersProvider);

  /// The five networks of this build, in their order, over the SDK stand-ins and the keys of
  /// the SDK settings. `appEventsBroadcaster` may be null.
  static Networks CreateNetworks(FirebaseService& firebaseService, Core::AppEventsBroadcaster* appEventsBroadcaster);

  /// Logs "Initialize AnalyticsService.", then initialises each network in order; a network
  /// that throws is logged as a warning and the next one is initialised.
  void Init() override;
  /// Every network gets Track(eventName, parameters, true, -1); an absent dictionary becomes an
  /// empty one, and the common parameters are added when asked. A network that throws is
  /// logged and the remaining networks still get the event.
  void Track(const std::string& eventName, const EventParameters& parameters, bool shouldAddCommonParams,
             int mask) override;
  void TrackUA(const std::string& eventName, const EventParameters& parameters) override;
  /// The day-1 retention event: the attribution network takes it as its own day-1 event, every
  /// other network through Track.
  void TrackDayOne(const std::string& eventName, const EventParameters& parameters) override;
  /// "DEBUG_ANALYTICS_LOG: <name> : <key> : <value> ;..." (diagnostics).
  static void DebugLogEvent(const std::string& eventName, const EventParameters& parameters);

  const Networks& AllNetworks() const { return networks_; }

 private:
  void AddCommonParameters(const std::string& eventName, EventParameters& parameters) const;
  template <class Send>
  void ForEachNetwork(const std::string& eventName, Send send);

  Networks networks_;
  std::shared_ptr<CommonParametersProvider> commonParametersProvider_;
};

}  // namespace Analytics
