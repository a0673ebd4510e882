// SPDX-License-Identifier: MIT
// 64-bit values and dates in the preference store, which holds 32-bit integers: the high half
// under key + "1", the low half under key + "2" (as the bit pattern of a signed integer). A key
// never stored reads as 0, and as 0001-01-01 00:00 of unspecified kind. Nothing here saves the
// store to disk (PlayerPrefs::Save or the quit does).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/DateTime.h"

class DateTimeHelper {
 public:
  static void SaveLong(std::string_view key, std::int64_t value);
  static std::int64_t LoadLong(std::string_view key);
  /// Kept in its 64-bit binary form, so the kind travels with it; a local date is stored as
  /// its moment in UTC and comes back in the machine's local time.
  static void SaveDateTime(std::string_view key, const platform::DateTime& date);
  static platform::DateTime LoadDateTime(std::string_view key);
};
