// SPDX-License-Identifier: MIT
// Unix-time helpers of the analytics.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace Analytics {

class DateTimeExtensions {
 public:
  /// 1970-01-01 00:00:00 UTC.
  static platform::DateTime UnixEpoch() { return platform::DateTime::FromUnixTimeMilliseconds(0); }
  /// The current UTC time as whole milliseconds since 1970-01-01 00:00 UTC.
  static std::int64_t NowUnixWithMillis() { return platform::DateTime::UtcNow().ToUnixTimeMilliseconds(); }
  /// Whole milliseconds from the epoch to `time` (callers pass UTC times).
  static std::int64_t NowUnixWithMillis(const platform::DateTime& time) { return time.ToUnixTimeMilliseconds(); }
  /// The UTC time `milliseconds` after the epoch.
  static platform::DateTime DateTimeFromUnixTimestampMillis(std::int64_t milliseconds) {
    return platform::DateTime::FromUnixTimeMilliseconds(milliseconds);
  }
};

}  // namespace Analytics
