// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Extensions/DateTimeExtensions.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace QuillonCommon::Common::Extensions {

using platform::DateTime;

// Converts between tick-based dates and whole unix seconds, and formats a span of seconds as clock
// text. The methods are static and share no state; each checks its range before the cast or
// multiplication that could overflow.
std::int32_t DateTimeExtensions::ToUnixTime(const DateTime& date) {
  const std::int64_t seconds = (date.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
  if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range(fmt::format("The date {} is outside the 32-bit unix time range", date.ToIsoString()));
  return static_cast<std::int32_t>(seconds);
}

DateTime DateTimeExtensions::FromUnixTime(std::int64_t seconds) {
  constexpr std::int64_t kLimit = DateTime::MaxTicks / DateTime::TicksPerSecond;
  // Guards the multiplication below. The limit is counted without the epoch's own ticks, so
  // whether the final sum is still a supported date is settled by AddTicks.
  if (seconds > kLimit || seconds < -kLimit)
    throw std::out_of_range(fmt::format("{} unix seconds is outside the supported dates", seconds));
  return DateTime(DateTime::UnixEpochTicks).AddTicks(seconds * DateTime::TicksPerSecond);
}

std::string DateTimeExtensions::ToHhMmSs(double seconds) {
  if (!std::isfinite(seconds)) throw std::invalid_argument("A span of seconds must be a finite number");
  // Beyond this the whole seconds no longer fit the 64-bit count the components come from.
  if (std::fabs(seconds) >= 9.2e18) throw std::out_of_range("The span of seconds is too long");
  const auto whole = static_cast<std::int64_t>(std::fabs(seconds));
  // Each part wraps on its own: 90061.5 seconds gives whole 90061, so 25 hours become 1, 1501
  // minutes become 1 and 1 second remains, shown as "01:01:01".
  const std::int64_t hours = whole / 3600 % 24;
  const std::int64_t minutes = whole / 60 % 60;
  const std::int64_t secs = whole % 60;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

}  // namespace QuillonCommon::Common::Extensions
