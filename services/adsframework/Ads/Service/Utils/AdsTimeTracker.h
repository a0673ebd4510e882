// SPDX-License-Identifier: MIT
// Stamps of the last advertisement shows, in memory only. They follow the engine's real clock
// (monotonic, unaffected by the time scale or by changes of the device's date), so a clock
// change never blocks rewarded advertisements or lets interstitials through early.
#pragma once

namespace Ads::Service::Utils {

class AdsTimeTracker {
 public:
  /// The pause after a failed show before that kind is offered again.
  static constexpr float ADS_FAIL_DELAY_SECONDS = 10.f;

  /// Seconds since each stamp, with fractions; negative while a stamp lies in the future; very
  /// large before the first stamp. The start stamp is taken at the tracker's first use.
  static double SecondsFromRewardedShow();
  static double SecondsFromInterstitialShow();
  static double SecondsFromAppStart();
  static double SecondsFromBannerShow();

  /// Stamps now; the fail variants stamp now + ADS_FAIL_DELAY_SECONDS.
  static void TrackRewardShow();
  static void TrackRewardFail();
  static void TrackInterstitialShow();
  static void TrackInterstitialFail();
  static void TrackBannerShow();

  /// Forgets every stamp; the next use takes the start stamp again (a fresh engine in the same
  /// process, tests).
  static void Reset();
};

}  // namespace Ads::Service::Utils
