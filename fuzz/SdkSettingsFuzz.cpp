// SPDX-License-Identifier: MIT
// An SDK settings file (--sdk-config FILE) as the runner reads it, then the stand-ins it
// scripts, called as the game calls them. A bad file must be refused with an SdkSettingsError;
// a good one must make stand-ins that answer as it says: with answers at once and no failure,
// the fetched and activated remote values are the file's.
#include <chrono>

#include "FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SdkSettingsError.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

void CallEveryService(const platform::SdkSettings& settings) {
  platform::IRemoteConfig& remote = platform::Sdk::RemoteConfig();
  const auto fetch = remote.FetchAsync(std::chrono::milliseconds(0));
  const bool atOnce = settings.remoteConfig.answerAfterMs == 0 && !settings.remoteConfig.fail;
  if (atOnce && !fetch.IsCompletedSuccessfully()) fuzz::Fail("a fetch that answers at once did not end");
  if (fetch.IsCompletedSuccessfully()) {
    const auto activated = remote.ActivateAsync();
    if (!activated.IsCompletedSuccessfully() || !activated.Result()) fuzz::Fail("fetched values were not activated");
    for (const auto& [key, value] : settings.remoteConfig.values)
      fuzz::ExpectSame("remote value '" + key + "' and the file's", remote.GetValue(key).AsString(), value);
  }
  auto review = platform::Sdk::Review().RequestReviewFlowAsync();
  if (review.IsCompletedSuccessfully())
    static_cast<void>(platform::Sdk::Review().LaunchReviewFlowAsync(review.Result()));
  static_cast<void>(platform::Sdk::InstallReferrer().GetInstallReferrerAsync());
  platform::Sdk::Haptics().Play(platform::HapticPattern{}, true);
  // The "ads" section's outcomes never override a mediation key the file gave.
  const auto mediation = settings.EffectiveMediation();
  if (settings.mediationKeysGiven.contains("rewarded.show") &&
      mediation.rewarded.show != settings.mediation.rewarded.show)
    fuzz::Fail("the ads section overrode a given mediation key");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::UseScratchDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::SdkSettings settings;
  try {
    settings = platform::SdkSettings::Parse(fuzz::Text(data, size), "fuzz");
  } catch (const platform::SdkSettingsError&) {
    return 0;
  }
  {
    platform::Engine engine;
    platform::Sdk::Configure(settings);
    CallEveryService(settings);
    engine.RunFrames(3, kFrame);
  }
  platform::Sdk::Reset();
  return 0;
}
