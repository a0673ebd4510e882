// SPDX-License-Identifier: MIT
// The display logic behind every display service: drives the adapter, turns its events into
// one result per show, sends the lifecycle events, stamps the ad history and reloads when the
// connection returns.
//
// The adapter and the event sink are taken from the ads model on the first use of any
// operation and kept (install both before). Main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/Task.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsCommonAnalyticsTrackable.h"
#include "services/adsframework/Ads/Service/Display/IAdsAdapter.h"

namespace Ads::Service::Display {

class InternalAdsDisplayService {
 public:
  /// Real-time wait after a rewarded close in which a late reward still counts.
  static constexpr double kRewardAfterCloseSeconds = 1.0;

  static bool IsInitialized();
  /// Initializes the adapter and subscribes to connectivity changes (each call subscribes once
  /// more).
  static void Initialize();
  static platform::Task<bool> ShowRewardedAwaitable(const std::string& placement);
  static platform::Task<bool> ShowInterstitialAwaitable(const std::string& placement);
  /// Shows the banner and stamps and counts the request, on every call.
  static void ShowBanner();
  static void HideBanner();
  /// Each asks the adapter to load its kind when that kind is not ready.
  static void LoadInterstitial();
  static void LoadRewarded();
  static void LoadBanner();
  static void ShareData(bool status);
  static void RunSDK();
  /// On a regained connection after RunSDK: runs the adapter and reloads both kinds.
  static void OnConnectivityChangedHandler(bool connected);

  /// The adapter and sink the display logic holds (taking them from the model on first use).
  static std::shared_ptr<IAdsAdapter> AdsAdapter();
  static std::shared_ptr<Analytics::IAdsCommonAnalyticsTrackable> AdsCommonAnalyticsService();

  /// Forgets the adapter, the sink and the connectivity subscriptions, as in a fresh process.
  /// Pending shows keep their own records. For a host that starts the framework again (and
  /// for tests).
  static void Reset();
};

}  // namespace Ads::Service::Display
