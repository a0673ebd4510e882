// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "foundation/DateTimeHelper.h"
#include "platform/PlayerPrefs.h"
#include "test_support/PrefsFixture.h"

using platform::DateTime;
using platform::DateTimeKind;
using platform::PlayerPrefs;

namespace {

using DateTimeHelperTest = test_support::PrefsEngineTest;

// Checks how 64-bit numbers and dates survive in a preference store that holds 32-bit integers.
// Values are written through DateTimeHelper and then read back, either directly or after Save and
// Reset, which force the read to come from the store file. Tests with local dates first fix the
// time zone through LocalZone, since the stored form of such a date depends on it. A key that was
// never written reads as zero, and as a date it has no kind.
TEST_F(DateTimeHelperTest, NeverStoredKeysReadAsZero) {
  EXPECT_EQ(DateTimeHelper::LoadLong("InstallTime"), 0);
  const DateTime date = DateTimeHelper::LoadDateTime("LastTrackedDailySessionTime");
  EXPECT_EQ(date.Ticks(), 0);
  EXPECT_EQ(date.Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeHelperTest, LongsAreKeptAsTwoSignedHalves) {
  struct Case {
    std::int64_t value;
    std::int32_t high;
    std::int32_t low;
  };
  // The first row guards the joining of the halves. Its low half, 0x80000000, is negative as a
  // 32-bit integer; if it were widened with its sign and merged by OR, the upper half would become
  // all ones and the 1 would be lost.
  const Case cases[] = {
      {0x0000000180000000, 1, std::numeric_limits<std::int32_t>::min()},  // low top bit: a negative low half
      {-1, -1, -1},
      {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int32_t>::min(), 0},
      {0x7FFFFFFF00000001, 0x7FFFFFFF, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.value);
    DateTimeHelper::SaveLong("Key", k.value);
    // The upper half is kept under the key with "1" added and the lower half under the key with
    // "2" added.
    EXPECT_EQ(PlayerPrefs::GetInt("Key1"), k.high);
    EXPECT_EQ(PlayerPrefs::GetInt("Key2"), k.low);
    EXPECT_EQ(DateTimeHelper::LoadLong("Key"), k.value);
  }
}

// Local dates travel as UTC moments; a fixed offset (UTC+5:30, no daylight saving) shows it.
class LocalZone {
 public:
  explicit LocalZone(const char* tz) {
    // The old value is copied into a string because the pointer from getenv may no longer hold
    // once setenv runs.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    // The C library takes up the changed TZ here; without this call local times could still follow
    // the old zone.
    tzset();
  }
  ~LocalZone() {
    // A variable that was not set before is removed again, since an empty TZ is not the same as
    // none.
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(DateTimeHelperTest, DatesKeepTheirKindThroughTheStoreFile) {
  // TZ counts offsets westward, so the minus sign puts this zone 5:30 ahead of UTC. It has to be
  // in force before the local date is saved and until it has been loaded.
  LocalZone zone("XST-5:30");
  const DateTime utc = DateTime::FromParts(2024, 3, 5, 14, 7, 9, 2'500'000, DateTimeKind::Utc);
  const DateTime local = DateTime::FromParts(2024, 3, 5, 20, 0, 0, 0, DateTimeKind::Local);
  const DateTime plain = DateTime::FromParts(2001, 1, 1);
  DateTimeHelper::SaveDateTime("InstallTime", utc);
  DateTimeHelper::SaveDateTime("Local", local);
  DateTimeHelper::SaveDateTime("Plain", plain);
  PlayerPrefs::Save();
  // Reset drops the values in memory, so it has to follow Save; the loads below then read what
  // reached the file.
  PlayerPrefs::Reset();

  const DateTime utcBack = DateTimeHelper::LoadDateTime("InstallTime");
  EXPECT_EQ(utcBack.Ticks(), utc.Ticks());
  EXPECT_EQ(utcBack.Kind(), DateTimeKind::Utc);
  const DateTime localBack = DateTimeHelper::LoadDateTime("Local");
  EXPECT_EQ(localBack.Ticks(), local.Ticks());
  EXPECT_EQ(localBack.Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTimeHelper::LoadDateTime("Plain").Kind(), DateTimeKind::Unspecified);

  // What is stored for the local date is its moment in UTC (14:30), with the local mark.
  const std::int64_t stored = DateTimeHelper::LoadLong("Local");
  EXPECT_LT(stored, 0);  // bit 63
  // The mask clears the top two bits, which carry the kind, and leaves the ticks. 20:00 local less
  // 5:30 gives the 14:30 expected below.
  const std::int64_t utcTicks = stored & 0x3FFFFFFFFFFFFFFF;
  EXPECT_EQ(utcTicks, DateTime::FromParts(2024, 3, 5, 14, 30).Ticks());
}

// The leap day of 2000 (a year divisible by 400) comes back as the same day through the store
// file, including a local date whose stored UTC moment falls on the day before.
TEST_F(DateTimeHelperTest, TheLeapDayOf2000ComesBackUnchanged) {
  LocalZone zone("XST-5:30");
  // The second date is the last tick of the day. The third, 01:00 local, is stored as 19:30 UTC on
  // 28 February and has to move back over midnight when it is loaded.
  const DateTime dates[] = {
      DateTime::FromParts(2000, 2, 29),
      DateTime::FromParts(2000, 2, 29, 23, 59, 59, 9'999'999, DateTimeKind::Utc),
      DateTime::FromParts(2000, 2, 29, 1, 0, 0, 0, DateTimeKind::Local),
  };
  for (std::size_t i = 0; i < std::size(dates); ++i) DateTimeHelper::SaveDateTime("Leap" + std::to_string(i), dates[i]);
  PlayerPrefs::Save();
  PlayerPrefs::Reset();
  for (std::size_t i = 0; i < std::size(dates); ++i) {
    SCOPED_TRACE(dates[i].ToIsoString());
    const DateTime back = DateTimeHelper::LoadDateTime("Leap" + std::to_string(i));
    EXPECT_EQ(back.Ticks(), dates[i].Ticks());
    EXPECT_EQ(back.Kind(), dates[i].Kind());
    // Equal ticks alone would not show a wrong leap year rule in the calendar, so the month and
    // day are worked out from the ticks and checked too.
    EXPECT_EQ(back.Month(), 2);
    EXPECT_EQ(back.Day(), 29);
  }
}

}  // namespace
