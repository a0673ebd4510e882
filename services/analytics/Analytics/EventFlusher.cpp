// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/EventFlusher.h"

namespace Analytics {

// Replays held events through the network, removing each only after its send returns.
void EventFlusher::FlushEvents(EventBuffer& buffer, IAnalyticsNetwork& network) const {
  auto held = buffer.TakeAll();
  while (!held.empty()) {
    try {
      network.Track(held.front().EventName, held.front().Parameters, true, -1);
    } catch (...) {
      // The failed event is still at the front here.
      buffer.PutBack(std::move(held));
      throw;
    }
    held.pop_front();
  }
}

}  // namespace Analytics
