// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/UAOptimizationAnalytics.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/DateTimeHelper.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/analytics/Analytics/AnalyticsClock.h"
#include "services/analytics/Analytics/IAnalytics.h"

namespace Analytics {
namespace {

// Sends user-acquisition milestones, which carry no parameters, when a count matches a table or a
// mark in PlayerPrefs shows that one is still due. At launch it checks the session count, the
// calendar day and the time since install, in that order. Each event goes through Send, which
// tells the owner's callback before the service, so the event is recorded even when no service is
// bound.
template <class Table, class T>
bool Contains(const Table& table, T value) {
  return std::find(table.begin(), table.end(), value) != table.end();
}

bool HasDate(const std::string& key) { return platform::PlayerPrefs::HasKey(key + "1"); }

int DayOfYear(const platform::DateTime& date) {
  const platform::DateTime startOfYear = platform::DateTime::FromParts(date.Year(), 1, 1);
  // Whole days since 1 January, plus one: any hour of 1 February gives 31 + 1 = 32.
  return static_cast<int>((date.Ticks() - startOfYear.Ticks()) / platform::DateTime::TicksPerDay) + 1;
}

}  // namespace

void UAOptimizationAnalytics::Send(const std::string& eventName) {
  if (onSent_) onSent_(eventName);
  if (analyticsService_ != nullptr) analyticsService_->TrackUA(eventName, EventParameters::object());
}

void UAOptimizationAnalytics::TryTrackAdShown() {
  const std::int32_t count = platform::PlayerPrefs::GetInt(AdsShownCountKey, 0) + 1;
  // Stored whether or not the count is a milestone, so that counting continues across launches.
  platform::PlayerPrefs::SetInt(AdsShownCountKey, count);
  if (Contains(AdCountForTracking, count)) Send(fmt::format("ad_performed_inter_{0}", count));
}

void UAOptimizationAnalytics::TryTrackLevelFinished(int levelNumber) {
  if (Contains(LevelIdsForTracking, levelNumber)) Send(fmt::format("level_{0}_finished", levelNumber));
}

void UAOptimizationAnalytics::SendOnLaunchEvents(const UserProfile::ProfileModel& profile,
                                                 std::optional<std::int64_t> savedInstallTimeMs) {
  TryTrackSessionStart(profile.SessionId());
  TryTrackDailySession();
  TrySendDay1Retention(savedInstallTimeMs);
}

void UAOptimizationAnalytics::TryTrackSessionStart(std::int64_t sessionId) {
  for (const std::int64_t milestone : SessionIdsForTracking) {
    const std::string key = fmt::format("{0}{1}", SessionStartKeyPrefix, milestone);
    // At most one milestone is sent per launch. If the table held 2 and 5 and neither was marked,
    // session 6 would send the one for 2, and the next launch the one for 5.
    if (sessionId >= milestone && !platform::PlayerPrefs::HasKey(key)) {
      platform::PlayerPrefs::SetInt(key, 1);
      Send(key);
      return;
    }
  }
}

void UAOptimizationAnalytics::TryTrackDailySession() {
  const platform::DateTime now = AnalyticsClock::Now();
  if (HasDate(LastTrackedDailySessionTimeKey)) {
    const platform::DateTime last = DateTimeHelper::LoadDateTime(LastTrackedDailySessionTimeKey).ToLocalTime();
    // Both dates are in local time, so 23:50 and 00:10 count as two days. The year is compared
    // too, because day numbers repeat every year.
    if (last.Year() == now.Year() && DayOfYear(last) == DayOfYear(now)) return;
  }
  DateTimeHelper::SaveDateTime(LastTrackedDailySessionTimeKey, now);
  Send("day_1_session");
}

void UAOptimizationAnalytics::TrySendDay1Retention(std::optional<std::int64_t> savedInstallTimeMs) {
  if (platform::PlayerPrefs::HasKey(HasTrackedDay1RetentionKey)) return;
  platform::DateTime install;
  if (HasDate(InstallTimeKey)) {
    install = DateTimeHelper::LoadDateTime(InstallTimeKey).ToUniversalTime();
  } else if (savedInstallTimeMs) {
    platform::Log::Warning("The install time preference \"{}\" is missing: the saved install time is used",
                           InstallTimeKey);
    install = platform::DateTime::FromUnixTimeMilliseconds(*savedInstallTimeMs);
  } else {
    platform::Log::Warning("The install time preference \"{}\" is missing: day-1 retention not checked",
                           InstallTimeKey);
    return;
  }
  const std::int64_t elapsed =
      (AnalyticsClock::UtcNow().Ticks() - install.Ticks()) / platform::DateTime::TicksPerSecond;
  // True from 86,401 to 172,799 whole seconds after the install, which is the second day. A player
  // who first returns later never gets this event, as the elapsed time only grows.
  if (elapsed >= 86401 && elapsed - 86401 < 86399) {
    Send("day_1_retention");
    platform::PlayerPrefs::SetInt(HasTrackedDay1RetentionKey, 1);
  }
}

}  // namespace Analytics
