// SPDX-License-Identifier: MIT
#include "foundation/RateUs/RateUsService.h"

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "platform/Log.h"

namespace RateUs {

RateUsService::RateUsService(RemoteConfig::RateUsRemoteConfig& rateUsRemoteConfig_,
                             UserProfile::ProfileModel& profileModel_)
    : rateUsRemoteConfig(rateUsRemoteConfig_), profileModel(profileModel_) {}

platform::Task<bool> RateUsService::ForceRequestShow() { return platform::FromResult(true); }

platform::Task<bool> RateUsService::TryShowNativeDialog() { return platform::FromResult(RateUsAllowed()); }

bool RateUsService::RateUsAllowed() {
  auto& progress = profileModel.ProgressData();
  const std::int32_t level = profileModel.LevelIndex();
  const std::int32_t firstShow = rateUsRemoteConfig.rateUsFirstShow;
  const std::int32_t frequency = rateUsRemoteConfig.rateUsFrequency;
  const std::int32_t lastShown = progress.RateUsLastShownOnLevel;

  const bool firstArm = level >= firstShow && lastShown < firstShow;
  bool repeatArm = false;
  // In 64 bits: a negative first level from the remote values cannot overflow the difference.
  const std::int64_t distance = static_cast<std::int64_t>(level) - firstShow;
  if (distance >= 1) {
    if (frequency < 1)
      platform::Log::Warning("RateUs: rateus_frequency {} is below 1; the prompt does not repeat", frequency);
    else
      // Once per qualifying level: a second show of the main screen at that level asks no more.
      repeatArm = distance % frequency == 0 && lastShown != level;
  }

  const bool allowed = firstArm || repeatArm;
  if (allowed) {
    progress.RateUsLastShownOnLevel = level;
    QuillonCommon::SaveSystem::TrySave(profileModel.DataContainer(), "the review prompt's level");
  }
  platform::Log::Info("RateUsAllowed: {0}", allowed ? "True" : "False");
  return allowed;
}

}  // namespace RateUs
