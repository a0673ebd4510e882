// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/DateTime.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;

// Runs each test in a fixed time zone two hours east of UTC, without daylight saving.
class DateTimeTest : public ::testing::Test {
 protected:
  // In a POSIX TZ string the sign is the reverse of the usual one, so "ABC-2" means UTC+2. With no
  // second zone name there is no daylight saving. tzset makes the C library take up the new value.
  void SetUp() override {
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "ABC-2", 1);
    tzset();
  }
  void TearDown() override {
    // An empty optional means that TZ was not set at all, which has to be restored by unsetting it
    // and not by setting an empty value.
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> saved_;
};

// Ticks are 100 ns long, 10,000,000 to the second, counted from the start of year 1.
TEST_F(DateTimeTest, PartsAndTicksAgree) {
  EXPECT_EQ(DateTime().Ticks(), 0);
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // The largest date is the very last tick of year 9999, which is why adding a single tick below
  // throws.
  EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::FromParts(9999, 12, 31, 23, 59, 59, 9'999'999).Ticks());
  const DateTime d = DateTime::FromParts(2024, 2, 29, 13, 45, 30, 1'234'567, DateTimeKind::Utc);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 30);
  // 1,234,567 ticks at 10,000 per millisecond are 123.4567 ms, and the remainder is dropped.
  EXPECT_EQ(d.Millisecond(), 123);
  // 2023 is not a leap year. A day that does not exist is refused instead of rolling over into
  // March.
  EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  // The half second survives, so the conversion does not pass through whole seconds.
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'500).ToUnixTimeMilliseconds(), 1'500);
}

TEST_F(DateTimeTest, IsoTextCarriesTheKind) {
  struct Case {
    DateTime date;
    const char* text;
  };
  // The suffix carries the kind: Z for Utc, the zone's offset for Local and nothing for
  // Unspecified. Trailing zeros of the fraction are dropped, so 2,500,000 ticks print as .25,
  // while 1,234,567 needs all seven digits and 0 prints no point.
  const Case cases[] = {
      {DateTime(), "0001-01-01T00:00:00"},
      {DateTime::FromParts(2024, 3, 5, 14, 7, 9, 2'500'000, DateTimeKind::Utc), "2024-03-05T14:07:09.25Z"},
      {DateTime::FromParts(2024, 3, 5, 14, 7, 9, 1'234'567, DateTimeKind::Local), "2024-03-05T14:07:09.1234567+02:00"},
      {DateTime::FromParts(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Unspecified), "2024-03-05T14:07:09"},
      {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
  };
  // Each case is checked both ways: the date must print as the text, and the text must give back
  // the same ticks and kind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.date.ToIsoString(), c.text);
    const auto back = DateTime::ParseIso(c.text);
    // Ends the test when nothing was parsed, since the lines below dereference the result.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ticks(), c.date.Ticks());
    EXPECT_EQ(back->Kind(), c.date.Kind());
  }
}

TEST_F(DateTimeTest, AnOffsetIsReadAsTheSameMomentInLocalTime) {
  // Noon at five hours behind UTC is 17:00 UTC, and that is 19:00 in the fixture's zone. Only
  // ticks are compared with FromParts, whose result has another kind.
  const auto d = DateTime::ParseIso("2024-03-05T12:00:00.5-05:00");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Kind(), DateTimeKind::Local);
  EXPECT_EQ(d->Ticks(), DateTime::FromParts(2024, 3, 5, 19, 0, 0, 5'000'000).Ticks());
  EXPECT_EQ(d->ToUniversalTime().Ticks(), DateTime::FromParts(2024, 3, 5, 17, 0, 0, 5'000'000).Ticks());
  // More than seven fraction digits are cut, not rounded.
  EXPECT_EQ(DateTime::ParseIso("2024-03-05T12:00:00.123456789Z")->Ticks() % DateTime::TicksPerSecond, 1'234'567);
}

TEST_F(DateTimeTest, MalformedTextIsRefused) {
  // Covers missing parts, single-digit fields, an impossible day, a space for the T, hour 24, a
  // point with no digits after it, trailing text and a year before the first one.
  const char* bad[] = {"",
                       "2024-03-05",
                       "2024-3-05T14:07:09",
                       "2024-02-30T00:00:00",
                       "2024-03-05 14:07:09",
                       "2024-03-05T24:00:00",
                       "2024-03-05T14:07:09.",
                       "2024-03-05T14:07:09Zjunk",
                       "2024-03-05T14:07:09+2:00",
                       "0000-01-01T00:00:00"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::ParseIso(text).has_value());
  }
}

// 2000 is a leap year (divisible by 400) though 1900 and 2100 are not; its 29 February must
// survive every form a date is kept in, at either end of the day and in every kind.
TEST_F(DateTimeTest, TheLeapDayOf2000ReadsBackUnchanged) {
  const DateTime leapDays[] = {
      DateTime::FromParts(2000, 2, 29), DateTime::FromParts(2000, 2, 29, 23, 59, 59, 9'999'999, DateTimeKind::Utc),
      DateTime::FromParts(2000, 2, 29, 0, 30, 0, 0, DateTimeKind::Local),  // the UTC moment is on the 28th
  };
  for (const DateTime& d : leapDays) {
    // The ISO text names the failing date, since these cases have no label of their own.
    SCOPED_TRACE(d.ToIsoString());
    EXPECT_EQ(d.Year(), 2000);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_TRUE(d.ToIsoString().starts_with("2000-02-29T"));
    const auto parsed = DateTime::ParseIso(d.ToIsoString());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Ticks(), d.Ticks());
    EXPECT_EQ(parsed->Kind(), d.Kind());
    // The binary form stores the local date as its UTC moment, 22:30 on 28 February, so reading it
    // back must add the two hours again to return to the 29th.
    const DateTime binary = DateTime::FromBinary(d.ToBinary());
    EXPECT_EQ(binary.Ticks(), d.Ticks());
    EXPECT_EQ(binary.Kind(), d.Kind());
  }
  // Day arithmetic has to step onto the leap day and off it again.
  EXPECT_EQ(DateTime::FromParts(2000, 2, 28).AddDays(1).Day(), 29);
  EXPECT_EQ(DateTime::FromParts(2000, 2, 29).AddDays(1).Month(), 3);
  // The century rule is checked both when building from parts and when parsing text.
  EXPECT_THROW(DateTime::FromParts(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime::FromParts(2100, 2, 29), std::out_of_range);
  EXPECT_FALSE(DateTime::ParseIso("1900-02-29T00:00:00").has_value());
}

// 23:30 UTC plus two hours is 01:30 on the next day, so the conversion must carry into the date.
TEST_F(DateTimeTest, LocalAndUniversalConversions) {
  const DateTime utc = DateTime::FromParts(2024, 1, 1, 23, 30, 0, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Ticks(), DateTime::FromParts(2024, 1, 2, 1, 30).Ticks());
  EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
  // The Unix time depends on the moment and not on the clock reading, so both kinds give the same
  // number although their ticks differ by two hours.
  EXPECT_EQ(local.ToUnixTimeMilliseconds(), utc.ToUnixTimeMilliseconds());
  // An unspecified date is taken as local by ToUniversalTime and as UTC by ToLocalTime.
  const DateTime plain(utc.Ticks());
  // Taken as local, 23:30 becomes 21:30 UTC, two hours fewer in ticks.
  EXPECT_EQ(plain.ToUniversalTime().Ticks(), utc.Ticks() - 2 * DateTime::TicksPerHour);
  EXPECT_EQ(plain.ToLocalTime().Ticks(), local.Ticks());
}

TEST_F(DateTimeTest, BinaryFormMarksTheKindAndStoresLocalDatesAsUtc) {
  const std::int64_t ticks = DateTime::FromParts(2024, 6, 1, 12, 0, 0).Ticks();
  const DateTime unspecified(ticks);
  const DateTime utc(ticks, DateTimeKind::Utc);
  const DateTime local(ticks, DateTimeKind::Local);

  EXPECT_EQ(unspecified.ToBinary(), ticks);
  // Bit 62 marks Utc. The largest tick count is about 3.16e18, below 2^62 (about 4.6e18), so the
  // two top bits are free to hold the kind.
  EXPECT_EQ(utc.ToBinary(), ticks | (std::int64_t{1} << 62));
  // Unsigned, so that the shift below brings down the top bit alone without copying the sign.
  const auto localBits = static_cast<std::uint64_t>(local.ToBinary());
  EXPECT_TRUE(localBits >> 63);
  // With the two kind bits masked off, what remains is 10:00 UTC for the local noon.
  EXPECT_EQ(static_cast<std::int64_t>(localBits & 0x3FFF'FFFF'FFFF'FFFFULL), ticks - 2 * DateTime::TicksPerHour);

  for (const DateTime& d : {unspecified, utc, local, DateTime()}) {
    const DateTime back = DateTime::FromBinary(d.ToBinary());
    EXPECT_EQ(back.Ticks(), d.Ticks());
    EXPECT_EQ(back.Kind(), d.Kind());
  }
}

}  // namespace
