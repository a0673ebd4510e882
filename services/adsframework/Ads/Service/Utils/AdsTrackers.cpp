// SPDX-License-Identifier: MIT
// The show stamps, the persistent show counters and the host's permissions.
#include <cmath>
#include <limits>

#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "services/adsframework/Ads/Service/Utils/AdsPerformTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsPermissionTracker.h"
#include "services/adsframework/Ads/Service/Utils/AdsTimeTracker.h"

namespace Ads::Service::Utils {
namespace {

// Seconds on the engine's real clock. "Never" lies infinitely far back, so the time since it
// passes every time-out.
constexpr double kNever = -std::numeric_limits<double>::infinity();

// The engine-clock stamps behind AdsTimeTracker. A show stamp left at kNever gives an endless
// wait: at clock 30, 30 - (-infinity) is +infinity, which is above every finite time-out.
struct TimeState {
  // A flag of its own is needed because 0.0 is also a possible clock reading for startApp.
  bool started = false;
  double startApp = 0.0;
  double lastInter = kNever;
  double lastRewarded = kNever;
  double lastBanner = kNever;
};

// Every tracker call comes through here, so whichever runs first takes the start stamp, as does
// the first call after Reset.
TimeState& Times() {
  static TimeState state;
  if (!state.started) {
    state.started = true;
    state.startApp = platform::Time::UnscaledTime();
  }
  return state;
}

double Now() { return platform::Time::UnscaledTime(); }

double Since(double stamp) { return Now() - stamp; }

// The read and the write are separate steps, so two increments of one key must not overlap. A
// missing key reads as 0, so the first show stores 1.
void Increment(const char* key) {
  const int current = platform::PlayerPrefs::GetInt(key, 0);
  // A counter at its ceiling stays there instead of wrapping round to a negative count.
  if (current < std::numeric_limits<int>::max()) platform::PlayerPrefs::SetInt(key, current + 1);
}

// Held in memory only: both permissions are false again in each new process until the host sets
// them.
struct Permissions {
  bool runnable = false;
  bool consent = false;
};

Permissions& Allowed() {
  static Permissions permissions;
  return permissions;
}

}  // namespace

double AdsTimeTracker::SecondsFromRewardedShow() { return Since(Times().lastRewarded); }
double AdsTimeTracker::SecondsFromInterstitialShow() { return Since(Times().lastInter); }
double AdsTimeTracker::SecondsFromAppStart() { return Since(Times().startApp); }
double AdsTimeTracker::SecondsFromBannerShow() { return Since(Times().lastBanner); }

void AdsTimeTracker::TrackRewardShow() { Times().lastRewarded = Now(); }
// The future stamp lengthens the wait without a second field. A failure at 120 stores 130: at 125
// the elapsed time is -5, and a 30-second wait ends at 160 instead of 150.
void AdsTimeTracker::TrackRewardFail() { Times().lastRewarded = Now() + ADS_FAIL_DELAY_SECONDS; }
void AdsTimeTracker::TrackInterstitialShow() { Times().lastInter = Now(); }
void AdsTimeTracker::TrackInterstitialFail() { Times().lastInter = Now() + ADS_FAIL_DELAY_SECONDS; }
void AdsTimeTracker::TrackBannerShow() { Times().lastBanner = Now(); }

// Clearing started along with the stamps is what makes the next Times() call take a new start
// stamp.
void AdsTimeTracker::Reset() { Times() = TimeState{}; }

int AdsPerformTracker::InterstitialCounter() { return platform::PlayerPrefs::GetInt(InterstitialKey, 0); }
int AdsPerformTracker::RewardedCounter() { return platform::PlayerPrefs::GetInt(RewardedKey, 0); }
int AdsPerformTracker::BannerCounter() { return platform::PlayerPrefs::GetInt(BannerKey, 0); }
void AdsPerformTracker::TrackInterstitialShow() { Increment(InterstitialKey); }
void AdsPerformTracker::TrackRewardedShow() { Increment(RewardedKey); }
void AdsPerformTracker::TrackBannerShow() { Increment(BannerKey); }

bool AdsPermissionTracker::IsServiceRunnable() { return Allowed().runnable; }
bool AdsPermissionTracker::IsConsentReceive() { return Allowed().consent; }
void AdsPermissionTracker::SetServiceRunnableStatus(bool status) { Allowed().runnable = status; }
void AdsPermissionTracker::SetServiceConsentStatus(bool status) { Allowed().consent = status; }

}  // namespace Ads::Service::Utils
