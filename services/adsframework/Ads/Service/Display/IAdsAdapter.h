// SPDX-License-Identifier: MIT
// The adapter contract: the one object through which the ads framework loads, shows and hears
// about interstitial, rewarded and banner advertisements. The framework never talks to an ad
// SDK itself.
//
// Operations are fire-and-forget; outcomes come back as events, raised on the main thread. Each
// event is a platform::Event owned by the adapter: any number of handlers, called in
// subscription order, unsubscribing removes one subscription, raising with no handler is safe.
//
// Event order the display logic relies on after a show call:
//   interstitial: open (optional), then exactly one of close or fail;
//   rewarded:     success at most once, and exactly one of close or fail; the success may come
//                 up to 1000 ms after the close.
// The ready, availability-changed and banner events are for other hosts; the display logic does
// not listen to them.
#pragma once

#include <string>

#include "platform/Event.h"
#include "services/adsframework/Ads/Service/IAdsService.h"

namespace Ads::Service::Display {

class IAdsInterstitial {
 public:
  virtual ~IAdsInterstitial() = default;
  /// An interstitial is loaded and can be shown now.
  virtual bool IsInterstitialReady() const = 0;
  /// Requests an interstitial.
  virtual void LoadInterstitial() = 0;
  /// Shows the loaded interstitial; does nothing when none is ready.
  virtual void ShowInterstitial() = 0;
  /// An interstitial finished loading.
  virtual platform::Event<>& InterstitialAdReadyEvent() = 0;
  /// An interstitial is on screen.
  virtual platform::Event<>& InterstitialAdOpenEvent() = 0;
  /// The user dismissed the interstitial.
  virtual platform::Event<>& InterstitialAdCloseEvent() = 0;
  /// Loading or showing failed; the argument is the SDK's error text.
  virtual platform::Event<const std::string&>& InterstitialAdFailEvent() = 0;
};

class IAdsRewarded {
 public:
  virtual ~IAdsRewarded() = default;
  /// A rewarded advertisement is loaded.
  virtual bool IsRewardedReady() const = 0;
  /// Shows it; does nothing when none is ready.
  virtual void ShowRewarded() = 0;
  /// Requests one.
  virtual void LoadRewarded() = 0;
  /// Availability changed (true when one loaded).
  virtual platform::Event<bool>& RewardedVideoAvailabilityChangedEvent() = 0;
  /// The rewarded advertisement was closed.
  virtual platform::Event<>& RewardedCloseEvent() = 0;
  /// Loading or playing failed; the argument is the SDK's error text.
  virtual platform::Event<const std::string&>& RewardedFailEvent() = 0;
  /// The reward was granted.
  virtual platform::Event<>& RewardedSuccessEvent() = 0;
};

class IAdsBanner {
 public:
  virtual ~IAdsBanner() = default;
  /// Banners can be requested and shown.
  virtual bool IsBannerReady() const = 0;
  virtual void HideBanner() = 0;
  /// Shows the banner, loading it first when needed.
  virtual void ShowBanner() = 0;
  virtual void LoadBanner() = 0;
  virtual platform::Event<>& BannerLoadSuccessEvent() = 0;
  virtual platform::Event<const std::string&>& BannerLoadFailEvent() = 0;
};

class IAdsAdapter : public IAdsInterstitial, public IAdsRewarded, public IAdsBanner, public IDataSharable {
 public:
  /// One-time set-up (subscribe to the SDK's events, register ad units); repeated calls do
  /// nothing.
  virtual void Initialize() = 0;
  /// Starts the SDK if it is not running yet; may be called again at any time.
  virtual void RunAdapter() = 0;
  /// The adapter is set up and the SDK reports itself initialized.
  virtual bool IsAdapterInitialized() const = 0;
  // ShareData(bool) (from IDataSharable) passes the data-sharing choice to the SDK.
};

}  // namespace Ads::Service::Display
