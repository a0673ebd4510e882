// SPDX-License-Identifier: MIT
// Saved analytics state (file AnalyticsData.sav): the install time and the once-only flags.
// The first start (no save file yet) also stores its time in the date preference "InstallTime",
// from which the day-1 retention check measures; later starts leave that preference alone.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace Core::Data {

class AnalyticsData : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  static constexpr const char* InstallTimeKey = "InstallTime";

  /// Milliseconds since 1970-01-01 00:00 UTC of the first start.
  std::int64_t InstallTime() const { return installTime_; }
  bool IsInstallTracked() const { return isInstallTracked_; }
  bool IsInstallAsoTracked() const { return isInstallAsoTracked_; }
  bool IsDayOneRetentionTracked() const { return isDayOneRetentionTracked_; }
  /// Milliseconds since 1970-01-01 00:00 UTC.
  std::int64_t LastSessionStartTime() const { return lastSessionStartTime_; }
  void SetLastSessionStartTime(std::int64_t value) { lastSessionStartTime_ = value; }

  /// Each sets its flag, then calls `action` (which sends the event and saves).
  void TrackInstall(const std::function<void()>& action);
  void TrackInstallAso(const std::function<void()>& action);
  void TrackDayOneRetention(const std::function<void()>& action);

  void InitDefaultData() override;

  static void Describe(platform::ClassBuilder<AnalyticsData>& c);

 private:
  std::int64_t installTime_ = 0;
  bool isInstallTracked_ = false;
  bool isInstallAsoTracked_ = false;
  bool isDayOneRetentionTracked_ = false;
  std::int64_t lastSessionStartTime_ = 0;
  bool uaDay1RetentionTracked_ = false;
};

}  // namespace Core::Data
