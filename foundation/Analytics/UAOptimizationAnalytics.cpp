// SPDX-License-Identifier: MIT
#include "foundation/Analytics/UAOptimizationAnalytics.h"

#include <fmt/format.h>

#include "platform/PlayerPrefs.h"

namespace Analytics {

// Keeps the running total in the player preferences and not in the object, and reports chosen
// totals.
void UAOptimizationAnalytics::TryTrackAdShown() {
  const std::int32_t count = platform::PlayerPrefs::GetInt(AdsShownCountKey, 0) + 1;
  platform::PlayerPrefs::SetInt(AdsShownCountKey, count);
  // Compares for equality, so 11 sends nothing after 10, and totals above 100 stay silent.
  if (count == 10 || count == 30 || count == 50 || count == 100)
    if (send_) send_(fmt::format("ad_performed_inter_{0}", count), nlohmann::ordered_json::object());
}

}  // namespace Analytics
