// SPDX-License-Identifier: MIT
// Unix-time conversions and the "hh:mm:ss" text of a span of seconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DateTime.h"

namespace QuillonCommon::Common::Extensions {

class DateTimeExtensions {
 public:
  /// Whole seconds from 1970-01-01 00:00 to `date`, the fraction dropped (toward zero); the
  /// date's kind is not converted. Throws std::out_of_range for a date outside the 32-bit range
  /// (before 1901-12-13 20:45:52 or after 2038-01-19 03:14:07).
  static std::int32_t ToUnixTime(const platform::DateTime& date);
  /// 1970-01-01 00:00 (unspecified kind) plus `seconds`. Throws std::out_of_range when the
  /// result leaves the years 1 to 9999.
  static platform::DateTime FromUnixTime(std::int64_t seconds);
  /// The span's hours (0-23: whole days are not shown), minutes and seconds, two digits each,
  /// joined by ":". The fraction of a second is dropped; a negative span shows its magnitude.
  /// Throws std::invalid_argument for a non-finite value.
  static std::string ToHhMmSs(double seconds);
};

}  // namespace QuillonCommon::Common::Extensions
