// SPDX-License-Identifier: MIT
// The framework's adapter over the ad-mediation SDK: one ad unit per kind, the SDK's events
// turned into the contract's events, loads and shows, and the data-sharing choice passed on as
// a consent grant or revocation.
//
// The SDK is started only by RunAdapter, and only when the game has an SDK manager (its
// settings file, and the SDK reporting one). When the SDK reports itself initialized the
// adapter first applies the stored data-sharing choice, then requests a rewarded advertisement
// and an interstitial, so no request ever goes out before the user's choice is known to the
// SDK. A load or show that failed asks again for that kind after kReloadAfterFailSeconds of
// real time (one pending retry per kind), so a kind the SDK had no fill for is loaded as soon
// as it has one. Main thread only; the SDK raises its events there.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/IMediationSdk.h"
#include "services/mediation/Ads/Service/MoPubAdapter/IMoPubAdsAdapter.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubManagerSettings.h"

namespace Ads::Service::MoPubAdapter {

class MoPubAdsAdapter : public IMoPubAdsAdapter {
 public:
  /// Real-time pause after a failed load or show before the kind is requested again.
  static constexpr double kReloadAfterFailSeconds = 5.0;

  /// The app key is not kept: the SDK is started with the manager's configuration. The banner
  /// unit is the tablet one on a tablet (DeviceChecker), else the phone one. `manager` is the
  /// SDK manager's settings, absent when the game has none.
  MoPubAdsAdapter(const std::string& appKey, const std::string& bannerPhoneUnit, const std::string& bannerTabletUnit,
                  const std::string& rewardedUnit, const std::string& interUnit,
                  std::optional<MoPubManagerSettings> manager);
  ~MoPubAdsAdapter() override = default;
  MoPubAdsAdapter(const MoPubAdsAdapter&) = delete;
  MoPubAdsAdapter& operator=(const MoPubAdsAdapter&) = delete;

  platform::Event<const std::string&, const platform::MediationImpressionData&>& OnImpressionEvent() override {
    return onImpressionEvent_;
  }

  void Initialize() override;
  void RunAdapter() override;
  bool IsAdapterInitialized() const override;

  bool IsInterstitialReady() const override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  platform::Event<>& InterstitialAdReadyEvent() override { return interstitialAdReadyEvent_; }
  platform::Event<>& InterstitialAdOpenEvent() override { return interstitialAdOpenEvent_; }
  platform::Event<>& InterstitialAdCloseEvent() override { return interstitialAdCloseEvent_; }
  platform::Event<const std::string&>& InterstitialAdFailEvent() override { return interstitialAdFailEvent_; }

  bool IsRewardedReady() const override;
  void ShowRewarded() override;
  void LoadRewarded() override;
  platform::Event<bool>& RewardedVideoAvailabilityChangedEvent() override {
    return rewardedVideoAvailabilityChangedEvent_;
  }
  platform::Event<>& RewardedCloseEvent() override { return rewardedCloseEvent_; }
  platform::Event<const std::string&>& RewardedFailEvent() override { return rewardedFailEvent_; }
  platform::Event<>& RewardedSuccessEvent() override { return rewardedSuccessEvent_; }

  bool IsBannerReady() const override;
  void HideBanner() override;
  void ShowBanner() override;
  void LoadBanner() override;
  platform::Event<>& BannerLoadSuccessEvent() override { return bannerLoadSuccessEvent_; }
  platform::Event<const std::string&>& BannerLoadFailEvent() override { return bannerLoadFailEvent_; }

  void ShareData(bool status) override;

  const std::string& BannerUnit() const { return bannerUnit; }
  const std::string& RewardedUnit() const { return rewardedUnit; }
  const std::string& InterUnit() const { return interUnit; }

 private:
  // The SDK of the running game, subscribed to (and the units registered) again when the SDK
  // has been replaced since, so the adapter never holds on to one that is gone.
  platform::IMediationSdk& Sdk() const;
  void Subscribe(platform::IMediationSdk& sdk) const;
  bool SdkInitialized() const { return Sdk().IsSdkInitialized(); }
  bool HasManager() const;
  void ApplyConsent(platform::IMediationSdk& sdk) const;
  void OnSdkInitialized();
  void OnBannerLoaded();
  // Requests the kind again after the retry pause, unless a retry is pending already or the kind
  // is ready by then.
  void ReloadLater(bool rewarded);

  platform::Event<const std::string&, const platform::MediationImpressionData&> onImpressionEvent_;
  std::string bannerUnit;
  std::string rewardedUnit;
  std::string interUnit;
  bool shareData = false;
  bool isInit = false;
  platform::Event<> bannerLoadSuccessEvent_;
  platform::Event<const std::string&> bannerLoadFailEvent_;
  bool bannerLoaded = false;
  bool bannerShown = false;
  platform::Event<> interstitialAdReadyEvent_;
  platform::Event<> interstitialAdOpenEvent_;
  platform::Event<> interstitialAdCloseEvent_;
  platform::Event<const std::string&> interstitialAdFailEvent_;
  platform::Event<bool> rewardedVideoAvailabilityChangedEvent_;
  platform::Event<> rewardedCloseEvent_;
  platform::Event<const std::string&> rewardedFailEvent_;
  platform::Event<> rewardedSuccessEvent_;

  std::optional<MoPubManagerSettings> manager_;
  mutable platform::IMediationSdk* subscribedSdk_ = nullptr;
  mutable std::vector<platform::ScopedSubscription> subscriptions_;
  bool rewardedReloadPending_ = false;
  bool interReloadPending_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Ads::Service::MoPubAdapter
