// SPDX-License-Identifier: MIT
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace platform {
namespace {

// Holds a date as 100-nanosecond ticks since the start of year 1, marked as UTC, local or
// unspecified. Factories and arithmetic end in the constructor, which refuses ticks outside 0 to
// MaxTicks. Calendar fields come from day-number conversions, and local time from the system's
// zone data through LocalOffsetTicks. The binary and text forms tie a local date to its UTC
// moment, so reading one back in another zone gives the same moment with a different clock time.
constexpr std::int64_t kDaysFromYear1ToUnixEpoch = 719'162;
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kUtcMask = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March so that a leap day comes last; January and February belong to the
  // year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// Inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10. mp counts
// months from March, so 10 is January, and the year goes from 1969 to 1970.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - kDaysFromYear1ToUnixEpoch); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::int64_t Clamp(std::int64_t ticks) {
  return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// Local time of a UTC moment, clamped to the supported range (as a phone runtime does at the ends).
std::int64_t UtcToLocalTicks(std::int64_t utc) { return Clamp(utc + DateTime::LocalOffsetTicks(utc)); }

std::int64_t LocalToUtcTicks(std::int64_t local) {
  // The offset depends on the UTC moment, which is what we are looking for: two rounds settle it
  // except inside a daylight-saving gap, where the later offset wins.
  std::int64_t utc = local - DateTime::LocalOffsetTicks(local);
  // The first round reads the offset as if the local ticks were UTC; this one reads it again at
  // the estimate. With a steady offset of +2 hours, local 12:00 gives 10:00 both times.
  utc = local - DateTime::LocalOffsetTicks(utc);
  return Clamp(utc);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range(fmt::format("date ticks {} out of range", ticks));
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                             DateTimeKind kind) {
  // The month is tested before DaysInMonth uses it as a table index, so this order must stay.
  // Second 60 is refused, so a leap second cannot be represented.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TicksPerSecond)
    throw std::out_of_range(
        fmt::format("no such date {:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second));
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysFromYear1ToUnixEpoch;
  return DateTime(
      days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond + fractionTicks,
      kind);
}

DateTime DateTime::UtcNow() {
  using namespace std::chrono;
  const auto since =
      duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(system_clock::now().time_since_epoch());
  return DateTime(UnixEpochTicks + since.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
  return DateTime(UnixEpochTicks + milliseconds * TicksPerMillisecond, DateTimeKind::Utc);
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

// Shifts the clock ticks and keeps the kind, with no zone adjustment: a day added to a local date
// across a daylight-saving change keeps the time of day. A result out of range throws.
DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

// Rounds to the nearest tick, so 0.1 seconds is 1,000,000 ticks although 0.1 has no exact binary
// form.
DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

DateTime DateTime::AddDays(double days) const {
  return AddTicks(static_cast<std::int64_t>(std::llround(days * static_cast<double>(TicksPerDay))));
}

// An Unspecified date is taken as local here, whereas ToLocalTime takes it as UTC.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(LocalToUtcTicks(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(UtcToLocalTicks(ticks_), DateTimeKind::Local);
}

// Unspecified ticks are counted as UTC. One tick before the epoch gives -((1 + 9999) / 10000) =
// -1, not 0.
std::int64_t DateTime::ToUnixTimeMilliseconds() const {
  const std::int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
  const std::int64_t since = utc - UnixEpochTicks;
  // Floor division, so dates before 1970 round towards the past like the positive ones do.
  return since >= 0 ? since / TicksPerMillisecond : -((-since + TicksPerMillisecond - 1) / TicksPerMillisecond);
}

// The low 62 bits hold the ticks and the top two the kind. Unspecified sets neither, so its value
// is the plain tick count.
std::int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kUtcMask);
    case DateTimeKind::Local: {
      // Subtracts the offset itself because LocalToUtcTicks clamps, which would turn a negative
      // moment into 0. Local ticks 0 at an offset of +1 hour give minus one hour, stored as
      // kTicksCeiling less one hour.
      std::int64_t utc = ticks_ - LocalOffsetTicks(LocalToUtcTicks(ticks_));
      if (utc < 0) utc += kTicksCeiling;  // a local date just after year 1 east of Greenwich
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
    }
    case DateTimeKind::Unspecified:
      break;
  }
  return ticks_;
}

DateTime DateTime::FromBinary(std::int64_t data) {
  const auto bits = static_cast<std::uint64_t>(data);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (bits & kLocalMask) {
    // Undoes the wrap made by ToBinary: values in the last day below kTicksCeiling stand for
    // moments just before year 1.
    if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
    return DateTime(UtcToLocalTicks(ticks), DateTimeKind::Local);
  }
  if (ticks > MaxTicks) ticks = MaxTicks;
  return DateTime(ticks, bits & kUtcMask ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// The offset in force at that moment, positive east of Greenwich, so summer and winter dates can
// differ. A moment the C library cannot convert counts as offset 0.
std::int64_t DateTime::LocalOffsetTicks(std::int64_t utcTicks) {
  const std::time_t seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TicksPerSecond);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

std::string DateTime::ToIsoString() const {
  const Civil c = CivilOf(ticks_);
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(), Minute(), Second());
  // A zero fraction is left out. 5,000,000 ticks become "5000000" and then ".5"; as the fraction
  // is not zero, trimming stops before digits is empty.
  if (const std::int64_t fraction = ticks_ % TicksPerSecond; fraction != 0) {
    std::string digits = fmt::format("{:07}", fraction);
    while (digits.back() == '0') digits.pop_back();
    text += '.';
    text += digits;
  }
  if (kind_ == DateTimeKind::Utc) {
    text += 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    const std::int64_t offsetMinutes = LocalOffsetTicks(LocalToUtcTicks(ticks_)) / TicksPerMinute;
    const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    text += fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  }
  return text;
}

// The lambdas and the checks below share pos as a cursor that moves forward as text is accepted.
// Wrong layout, leftover text or a date that does not exist gives nullopt, not an exception.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  std::size_t pos = 0;
  auto number = [&](std::size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const char ch = text[pos + i];
      if (ch < '0' || ch > '9') return false;
      out = out * 10 + (ch - '0');
    }
    pos += digits;
    return true;
  };
  auto expect = [&](char ch) {
    if (pos >= text.size() || text[pos] != ch) return false;
    ++pos;
    return true;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!number(4, year) || !expect('-') || !number(2, month) || !expect('-') || !number(2, day) || !expect('T') ||
      !number(2, hour) || !expect(':') || !number(2, minute) || !expect(':') || !number(2, second))
    return std::nullopt;
  std::int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int count = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits past the seventh are read but dropped, and short fractions are scaled up below:
      // ".25" becomes 25, then 2,500,000.
      if (count < 7) fraction = fraction * 10 + (text[pos] - '0');
      ++count;
      ++pos;
    }
    if (count == 0) return std::nullopt;
    for (; count < 7; ++count) fraction *= 10;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  std::int64_t offset = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
    kind = DateTimeKind::Utc;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const bool negative = text[pos] == '-';
    ++pos;
    int offsetHours = 0, offsetMinutes = 0;
    if (!number(2, offsetHours) || !expect(':') || !number(2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
      return std::nullopt;
    offset = (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute) * (negative ? -1 : 1);
    kind = DateTimeKind::Local;
  }
  if (pos != text.size()) return std::nullopt;
  try {
    const DateTime parsed = FromParts(year, month, day, hour, minute, second, fraction, DateTimeKind::Unspecified);
    if (kind != DateTimeKind::Local) return DateTime(parsed.ticks_, kind);
    // An offset names a moment; it comes back as that moment in this machine's local time.
    return DateTime(UtcToLocalTicks(Clamp(parsed.ticks_ - offset)), DateTimeKind::Local);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace platform
