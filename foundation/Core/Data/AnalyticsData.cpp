// SPDX-License-Identifier: MIT
#include "foundation/Core/Data/AnalyticsData.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/DateTimeHelper.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/DateTime.h"

namespace Core::Data {

// Holds the install time, the last session start and the once-only flags as a saved record. The
// Track methods set their flag before running the action, so a save made inside the action already
// contains it; they do not test the flag, which is left to the caller through the getters.
// InitDefaultData fills the record with its starting values and stores the install date preference
// on the first start.
void AnalyticsData::TrackInstall(const std::function<void()>& action) {
  isInstallTracked_ = true;
  if (action) action();
}

void AnalyticsData::TrackInstallAso(const std::function<void()>& action) {
  isInstallAsoTracked_ = true;
  if (action) action();
}

void AnalyticsData::TrackDayOneRetention(const std::function<void()>& action) {
  isDayOneRetentionTracked_ = true;
  if (action) action();
}

void AnalyticsData::InitDefaultData() {
  // One clock reading serves both time fields and the preference, so on a first start all three
  // agree.
  const platform::DateTime now = platform::DateTime::UtcNow();
  installTime_ = now.ToUnixTimeMilliseconds();
  isInstallTracked_ = false;
  isInstallAsoTracked_ = false;
  isDayOneRetentionTracked_ = false;
  lastSessionStartTime_ = installTime_;
  uaDay1RetentionTracked_ = false;

  // The defaults step runs before every load, so only the start that creates the record's file
  // is the first one; every other start keeps the first start's preference.
  using QuillonCommon::SaveSystem::DataContainer;
  // This must be the path the record is saved under: the simple class name plus the extension,
  // AnalyticsData.sav.
  const auto file = DataContainer::SaveLocation() / (std::string(platform::ClassOf<AnalyticsData>().SimpleName()) +
                                                     std::string(DataContainer::FileExtension));
  // With an error code the status call does not throw. Only a definite not_found counts as a first
  // start; a status that cannot be read gives another type and leaves the preference alone.
  std::error_code ec;
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
    DateTimeHelper::SaveDateTime(InstallTimeKey, now);
}

void AnalyticsData::Describe(platform::ClassBuilder<AnalyticsData>& c) {
  c.Name("Core.Data.AnalyticsData", "Game");
  c.Field("installTime", &AnalyticsData::installTime_);
  c.Field("isInstallTracked", &AnalyticsData::isInstallTracked_);
  c.Field("isInstallAsoTracked", &AnalyticsData::isInstallAsoTracked_);
  c.Field("isDayOneRetentionTracked", &AnalyticsData::isDayOneRetentionTracked_);
  c.Field("lastSessionStartTime", &AnalyticsData::lastSessionStartTime_);
  c.Field("uaDay1RetentionTracked", &AnalyticsData::uaDay1RetentionTracked_);
}

}  // namespace Core::Data
