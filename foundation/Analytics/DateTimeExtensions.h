// SPDX-License-Identifier: MIT
// Time helpers of the analytics.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace Analytics {

class DateTimeExtensions {
 public:
  /// The current UTC time as whole milliseconds since 1970-01-01 00:00 UTC.
  static std::int64_t NowUnixWithMillis() { return platform::DateTime::UtcNow().ToUnixTimeMilliseconds(); }
};

}  // namespace Analytics
