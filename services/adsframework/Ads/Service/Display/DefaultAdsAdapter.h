// SPDX-License-Identifier: MIT
// The null adapter the ads model starts with: never ready, does nothing, and never raises its
// events (they accept subscriptions).
#pragma once

#include "services/adsframework/Ads/Service/Display/IAdsAdapter.h"

namespace Ads::Service::Display {

// Stands in for a real adapter so that callers need no null check. Its readiness queries answer
// false, so a show request in the display logic asks for a load, which does nothing here, and
// yields false at once. The events are real objects all the same, so a host can subscribe to them.
class DefaultAdsAdapter : public IAdsAdapter {
 public:
  void Initialize() override {}
  void RunAdapter() override {}
  // Stays false even after Initialize, so the guarded Initialize of the display services keeps
  // passing through while this adapter is in use.
  bool IsAdapterInitialized() const override { return false; }

  // With true here, a show would wait for a close or fail event that this adapter does not raise,
  // and its task would not end.
  bool IsInterstitialReady() const override { return false; }
  void LoadInterstitial() override {}
  void ShowInterstitial() override {}
  platform::Event<>& InterstitialAdReadyEvent() override { return interstitialReady_; }
  platform::Event<>& InterstitialAdOpenEvent() override { return interstitialOpen_; }
  platform::Event<>& InterstitialAdCloseEvent() override { return interstitialClose_; }
  platform::Event<const std::string&>& InterstitialAdFailEvent() override { return interstitialFail_; }

  bool IsRewardedReady() const override { return false; }
  void ShowRewarded() override {}
  void LoadRewarded() override {}
  platform::Event<bool>& RewardedVideoAvailabilityChangedEvent() override { return rewardedAvailability_; }
  platform::Event<>& RewardedCloseEvent() override { return rewardedClose_; }
  platform::Event<const std::string&>& RewardedFailEvent() override { return rewardedFail_; }
  platform::Event<>& RewardedSuccessEvent() override { return rewardedSuccess_; }

  bool IsBannerReady() const override { return false; }
  void HideBanner() override {}
  void ShowBanner() override {}
  void LoadBanner() override {}
  platform::Event<>& BannerLoadSuccessEvent() override { return bannerLoadSuccess_; }
  platform::Event<const std::string&>& BannerLoadFailEvent() override { return bannerLoadFail_; }

  void ShareData(bool) override {}

 private:
  // Members because the accessors hand out references, which are valid only while the adapter
  // lives. Subscriptions made here stay with this object and do not move to an adapter installed
  // later.
  platform::Event<> interstitialReady_;
  platform::Event<> interstitialOpen_;
  platform::Event<> interstitialClose_;
  platform::Event<const std::string&> interstitialFail_;
  platform::Event<bool> rewardedAvailability_;
  platform::Event<> rewardedClose_;
  platform::Event<const std::string&> rewardedFail_;
  platform::Event<> rewardedSuccess_;
  platform::Event<> bannerLoadSuccess_;
  platform::Event<const std::string&> bannerLoadFail_;
};

}  // namespace Ads::Service::Display
