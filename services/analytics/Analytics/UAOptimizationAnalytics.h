// SPDX-License-Identifier: MIT
// The user-acquisition milestones: sessions, daily use, day-1 retention, levels finished and
// advertisements shown. Each goes out through TrackUA of the analytics service (only the
// attribution network and the analytics-and-configuration service take it) with no
// parameters, and is guarded in the preference store so that it goes out once. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace UserProfile {
class ProfileModel;
}

namespace Analytics {

class IAnalyticsService;

class UAOptimizationAnalytics {
 public:
  /// Called with the name of every milestone sent (the facade keeps its record of them).
  using SentHook = std::function<void(const std::string& eventName)>;

  static constexpr std::array<std::int64_t, 4> SessionIdsForTracking{1, 3, 5, 10};
  static constexpr std::array<int, 6> LevelIdsForTracking{1, 3, 7, 14, 30, 60};
  static constexpr std::array<int, 4> AdCountForTracking{10, 30, 50, 100};

  static constexpr const char* AdsShownCountKey = "AdsShownCount";
  static constexpr const char* SessionStartKeyPrefix = "sessions_start_";
  static constexpr const char* LastTrackedDailySessionTimeKey = "LastTrackedDailySessionTime";
  static constexpr const char* HasTrackedDay1RetentionKey = "HasTrackedDay1Retention";
  static constexpr const char* InstallTimeKey = "InstallTime";

  /// `analyticsService` may be null (the milestones are then counted and guarded, not sent).
  explicit UAOptimizationAnalytics(IAnalyticsService* analyticsService = nullptr, SentHook onSent = {})
      : analyticsService_(analyticsService), onSent_(std::move(onSent)) {}

  /// Adds 1 to "AdsShownCount" (stored at once); at 10, 30, 50 and 100 sends
  /// "ad_performed_inter_<count>".
  void TryTrackAdShown();
  /// Sends "level_<n>_finished" for the levels 1, 3, 7, 14, 30 and 60.
  void TryTrackLevelFinished(int levelNumber);
  /// The session milestone, the daily session and the day-1 retention, in this order; once per
  /// application start, after the session counter rose. `savedInstallTimeMs` is the saved
  /// analytics record's install time, used when the "InstallTime" preference is missing.
  void SendOnLaunchEvents(const UserProfile::ProfileModel& profile,
                          std::optional<std::int64_t> savedInstallTimeMs = std::nullopt);
  /// The first milestone of 1, 3, 5, 10 that the session has reached and that was not sent yet:
  /// "sessions_start_<n>", at most one per start.
  void TryTrackSessionStart(std::int64_t sessionId);
  /// "day_1_session" on the first start of every local calendar day.
  void TryTrackDailySession();
  /// "day_1_retention" once, on a start more than 24 h and less than 48 h after the install.
  /// The install time is the "InstallTime" preference, or `savedInstallTimeMs` when the
  /// preference is missing; with neither, nothing is decided.
  void TrySendDay1Retention(std::optional<std::int64_t> savedInstallTimeMs = std::nullopt);

 private:
  void Send(const std::string& eventName);

  IAnalyticsService* analyticsService_;
  SentHook onSent_;
};

}  // namespace Analytics
