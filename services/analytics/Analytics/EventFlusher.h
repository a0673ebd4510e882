// SPDX-License-Identifier: MIT
// Sends a network's held events through the network itself, in arrival order.
#pragma once

#include "services/analytics/Analytics/EventBuffer.h"
#include "services/analytics/Analytics/IAnalytics.h"

namespace Analytics {

class EventFlusher {
 public:
  /// Sends every held event with network.Track(name, parameters, true, -1) and empties the
  /// buffer. The events are taken out first, so events the sends add (a network still not ready)
  /// wait for the next flush. When a send throws, the events before it count as sent and stay
  /// out; that event and the rest go back to the front of the buffer, and the exception
  /// propagates. Main thread.
  void FlushEvents(EventBuffer& buffer, IAnalyticsNetwork& network) const;
};

}  // namespace Analytics
