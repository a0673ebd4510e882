// SPDX-License-Identifier: MIT
// The user-acquisition milestones over the preference store and a wall clock the test sets:
// shown advertisements, sessions, daily use, day-1 retention and levels finished; and the
// milestones of real starts of the game's analytics over restarts and clock days.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTimeHelper.h"
#include "platform/DateTime.h"
#include "platform/PlayerPrefs.h"
#include "services/analytics/Analytics/AnalyticsClock.h"
#include "services/analytics/Analytics/IAnalytics.h"
#include "services/analytics/Analytics/UAOptimizationAnalytics.h"
#include "test_support/PrefsFixture.h"
#include "tests/services/analytics/Analytics/GameAnalyticsFixture.h"

namespace {

using Analytics::UAOptimizationAnalytics;
using platform::DateTime;
using platform::DateTimeKind;
using Names = std::vector<std::string>;

class UaRecorder : public Analytics::IAnalyticsService {
 public:
  void Init() override {}
  void Track(const std::string& name, const Analytics::EventParameters&, bool, int) override {
    tracked.push_back(name);
  }
  void TrackUA(const std::string& name, const Analytics::EventParameters& parameters) override {
    EXPECT_TRUE(parameters.empty()) << name;
    ua.push_back(name);
  }
  Names tracked, ua;
};

DateTime Utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

class UserAcquisitionTest : public test_support::PrefsEngineTest {
 protected:
  void TearDown() override {
    Analytics::AnalyticsClock::Set({});
    PrefsEngineTest::TearDown();
  }
  void SetNow(DateTime utc) {
    Analytics::AnalyticsClock::Set([utc] { return utc; });
  }
  Names TakeSent() {
    Names sent = std::move(service_.ua);
    service_.ua.clear();
    return sent;
  }

  UaRecorder service_;
  UAOptimizationAnalytics ua_{&service_};
};

TEST_F(UserAcquisitionTest, EveryTenthThirtiethFiftiethAndHundredthAdvertisementIsAMilestone) {
  Names sent;
  for (int shown = 1; shown <= 101; ++shown) ua_.TryTrackAdShown();
  EXPECT_EQ(TakeSent(), (Names{"ad_performed_inter_10", "ad_performed_inter_30", "ad_performed_inter_50",
                               "ad_performed_inter_100"}));
  EXPECT_EQ(platform::PlayerPrefs::GetInt("AdsShownCount"), 101);
  EXPECT_TRUE(service_.tracked.empty()) << "milestones go through TrackUA only";
}

TEST_F(UserAcquisitionTest, SkippedSessionMilestonesArriveOnePerStart) {
  const struct {
    std::int64_t session;
    Names sent;
  } starts[] = {{4, {"sessions_start_1"}},   {5, {"sessions_start_3"}},
                {6, {"sessions_start_5"}},   {7, {}},
                {10, {"sessions_start_10"}}, {11, {}}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.session);
    ua_.TryTrackSessionStart(start.session);
    EXPECT_EQ(TakeSent(), start.sent);
  }
}

TEST_F(UserAcquisitionTest, ADailySessionGoesOutOnTheFirstStartOfEveryCalendarDay) {
  // The machine's time zone is UTC in the tests' runs unless TZ says otherwise; the days are
  // those of the local clock.
  const struct {
    DateTime now;
    bool sent;
  } starts[] = {
      {Utc(2026, 3, 10, 8).ToLocalTime(), true},           {Utc(2026, 3, 10, 20).ToLocalTime(), false},  // same day
      {Utc(2026, 3, 10, 23, 59, 59).ToLocalTime(), false},  // still the same day
      {Utc(2026, 3, 11, 0, 0, 1).ToLocalTime(), true},      // just after midnight
      {Utc(2027, 3, 11, 9).ToLocalTime(), true},            // the same day of the year, a year later
  };
  for (const auto& start : starts) {
    const DateTime local = start.now;
    Analytics::AnalyticsClock::Set([local] { return local; });
    ua_.TryTrackDailySession();
    EXPECT_EQ(TakeSent(), start.sent ? Names{"day_1_session"} : Names{}) << local.ToIsoString();
  }
}

TEST_F(UserAcquisitionTest, DayOneRetentionIsSentOnlyBetweenTwentyFourAndFortyEightHours) {
  const DateTime install = Utc(2026, 5, 1, 10);
  const struct {
    DateTime now;
    bool sent;
  } cases[] = {
      {Utc(2026, 5, 2, 9, 59), false},  // before 24 h: the chance stays open
      {Utc(2026, 5, 2, 10, 1), true},
      {Utc(2026, 5, 4, 10), false},  // three days later: never
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now.ToIsoString());
    platform::PlayerPrefs::DeleteAll();
    DateTimeHelper::SaveDateTime("InstallTime", install);
    SetNow(c.now);
    ua_.TrySendDay1Retention();
    EXPECT_EQ(TakeSent(), c.sent ? Names{"day_1_retention"} : Names{});
    EXPECT_EQ(platform::PlayerPrefs::HasKey("HasTrackedDay1Retention"), c.sent);
    ua_.TrySendDay1Retention();
    EXPECT_TRUE(TakeSent().empty()) << "at most once";
  }
}

TEST_F(UserAcquisitionTest, AMissingInstallTimeFallsBackToTheSavedOne) {
  const std::int64_t installMs = Utc(2026, 5, 1, 10).ToUnixTimeMilliseconds();
  SetNow(Utc(2026, 5, 2, 12));
  ua_.TrySendDay1Retention();  // neither: nothing decided, nothing stored
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("HasTrackedDay1Retention"));
  ua_.TrySendDay1Retention(installMs);
  EXPECT_EQ(TakeSent(), Names{"day_1_retention"});
}

TEST_F(UserAcquisitionTest, OnlyTheMilestoneLevelsAreReported) {
  for (int level = 0; level <= 61; ++level) ua_.TryTrackLevelFinished(level);
  EXPECT_EQ(TakeSent(), (Names{"level_1_finished", "level_3_finished", "level_7_finished", "level_14_finished",
                               "level_30_finished", "level_60_finished"}));
}

// Real starts of the game's analytics, each after a restart.
class LaunchMilestonesTest : public analytics_test::GameAnalyticsTest {
 protected:
  Names Milestones() const {
    Names names;
    for (const auto& args : Calls(analytics_test::kAttribution)) names.push_back(args["name"]);
    return names;
  }
};

TEST_F(LaunchMilestonesTest, EachStartSendsItsSessionDailyAndRetentionMilestones) {
  const struct {
    std::int64_t hoursLater;
    Names sent;
  } starts[] = {
      {0, {"sessions_start_1", "day_1_session"}},
      {1, {}},  // session 2, the same day (unless the test runs just before midnight)
      // The saved record's once-only retention event (to the attribution network as well),
      // then the milestones.
      {29, {"day_1_retention", "sessions_start_3", "day_1_session", "day_1_retention"}},
      {1, {}},
      {50, {"sessions_start_5", "day_1_session"}},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.hoursLater);
    Restart(start.hoursLater);
    const DateTime now = Analytics::AnalyticsClock::Now();
    const bool crossesMidnight = start.hoursLater == 1 && now.Day() != now.AddTicks(-kHour).Day();
    StartUpAnalytics();
    Names expected = start.sent;
    if (crossesMidnight) expected.push_back("day_1_session");
    Names sent;
    for (const auto& name : Milestones())
      if (name != "bi_install" && name != "bi_install_aso") sent.push_back(name);
    EXPECT_EQ(sent, expected);
  }
}

}  // namespace
