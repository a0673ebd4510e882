// SPDX-License-Identifier: MIT
// A calendar date and time of day as a count of 100-nanosecond ticks since 0001-01-01 00:00,
// with a kind that says whether it is UTC, local time or unspecified. Years 1 to 9999.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  /// Ticks of 1970-01-01 00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
  /// Ticks of 9999-12-31 23:59:59.9999999.
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

  /// 0001-01-01 00:00, unspecified kind.
  constexpr DateTime() = default;
  /// Throws std::out_of_range when ticks is outside [0, MaxTicks].
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// Throws std::out_of_range for a date or time that does not exist.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            std::int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  /// The system clock, as UTC.
  static DateTime UtcNow();
  /// The system clock in the machine's time zone.
  static DateTime Now();
  /// A UTC date from whole milliseconds since 1970-01-01 00:00 UTC.
  static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  /// Same kind; throws std::out_of_range when the result leaves the supported years.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;

  /// A local or unspecified date is taken as local time and converted; a UTC date is returned as it is.
  DateTime ToUniversalTime() const;
  /// A UTC or unspecified date is taken as UTC and converted; a local date is returned as it is.
  DateTime ToLocalTime() const;
  /// Whole milliseconds since 1970-01-01 00:00 UTC (a local date is converted to UTC first).
  std::int64_t ToUnixTimeMilliseconds() const;

  /// 64-bit form: bits 0-61 ticks; bit 62 marks UTC; bit 63 marks local, whose bits 0-61 then
  /// hold the UTC ticks of the same moment.
  std::int64_t ToBinary() const;
  /// The reverse of ToBinary; a local date comes back in local time.
  static DateTime FromBinary(std::int64_t data);

  /// ISO 8601 with seven-digit precision, trailing zeros of the fraction dropped:
  /// "2024-03-05T14:07:09.25Z" (UTC), "2024-03-05T15:07:09.25+01:00" (local), no suffix when unspecified.
  std::string ToIsoString() const;
  /// Reads what ToIsoString writes (1 to 7 fraction digits, more are truncated). "Z" gives a UTC date,
  /// an offset gives the same moment as a local date, neither an unspecified one. Empty when malformed.
  static std::optional<DateTime> ParseIso(std::string_view text);

  /// Offset of local time from UTC at the given UTC moment, in ticks.
  static std::int64_t LocalOffsetTicks(std::int64_t utcTicks);

  /// Compared by ticks alone, whatever the kinds.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform
