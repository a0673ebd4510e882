// SPDX-License-Identifier: MIT
// The process-wide connectivity flag. A loop on the main thread sends a HEAD request to the
// probe address, sets the flag from it (connected only when the server answered, whatever the
// status, and the platform reports the internet as reachable; a request that got no answer or
// could not be started means not connected), then waits CheckTimeout seconds of real time
// before the next probe. The loop starts on the first use of the tracker and needs a running
// engine. The platform's network (platform::Sdk::Network()) gives the reachability flag and says
// whether the probe goes out for real or is answered by the stand-in network.
#pragma once

#include <memory>

#include "platform/CancellationToken.h"
#include "platform/Event.h"
#include "platform/Task.h"
#include "services/adsframework/Ads/Service/Web/NetworkConnectionSettings.h"

namespace Ads::Service::Web {

class NetworkConnectionTracker {
 public:
  /// Seconds between the end of one probe and the start of the next.
  static float CheckTimeout();

  /// Raised with the new flag each time it changes, on the main thread.
  static platform::Event<bool>& OnConnectivityChangedEvent();

  /// The flag; false until the first probe got an answer.
  static bool HasConnection();
  /// Stores the flag ANDed with the platform's reachability; a change raises OnConnectivityChangedEvent and then logs
  /// "Network status update. Has connection : True|False". Used by the loop.
  static void SetHasConnection(bool value);

  /// One probe; while one is in flight, its pending result.
  static platform::Task<bool> CheckConnection(platform::CancellationToken token);

  /// The settings the probes use; read from the settings asset on first use unless set before.
  /// Setting them later takes effect at the next probe.
  static void UseSettings(std::shared_ptr<NetworkConnectionSettings> settings);

  /// Starts the loop if it is not running (every other operation does so too).
  static void EnsureStarted();

  /// Stops the loop and returns to the state before first use: flag false, no handlers, no
  /// settings, no probe in flight. For a host that starts again, and for tests.
  static void Reset();
};

}  // namespace Ads::Service::Web
