// SPDX-License-Identifier: MIT
// The ads framework as one scene component: display service, availability service and event
// service at once, found as a singleton. Every operation forwards to the framework's shared
// logic, so it behaves exactly as the bound services do.
#pragma once

#include "services/adsframework/Ads/Service/Accessibility/IAdsAvailableService.h"
#include "services/adsframework/Ads/Service/Analytics/IAdsAnalyticsService.h"
#include "services/adsframework/Ads/Service/Display/IAdsDisplayService.h"
#include "services/adsframework/Ads/Service/Display/InternalAdsDisplayService.h"
#include "services/adsframework/Ads/Service/Utils/Singleton.h"

namespace Ads::Service::Display {

// Joins the display, availability and event interfaces in one singleton component that holds no
// advertising state of its own. Its calls pass straight to the static Internal services, so a
// component and an AdsDisplayService used side by side drive the same adapter and share one ad
// history. Only Initialize checks anything before it forwards.
template <class T>
class AdsComponentService : public Utils::Singleton<T>,
                            public IAdsDisplayService,
                            public Accessibility::IAdsAvailableService,
                            public Analytics::IAdsAnalyticsService {
 public:
  void Initialize() override {
    // The internal Initialize adds a connectivity subscription on each call, so a repeated call is
    // dropped once the adapter reports itself initialized. Until then a second call goes through.
    if (!IsInitialized()) InternalAdsDisplayService::Initialize();
  }
  bool IsInitialized() const override { return InternalAdsDisplayService::IsInitialized(); }
  platform::Task<bool> ShowRewardedAsync(const std::string& placement) override {
    return InternalAdsDisplayService::ShowRewardedAwaitable(placement);
  }
  platform::Task<bool> ShowInterstitialAsync(const std::string& placement) override {
    return InternalAdsDisplayService::ShowInterstitialAwaitable(placement);
  }
  void ShowBanner() override { InternalAdsDisplayService::ShowBanner(); }
  void HideBanner() override { InternalAdsDisplayService::HideBanner(); }
  void ShareData(bool status) override { InternalAdsDisplayService::ShareData(status); }
  void RunSDK() override { InternalAdsDisplayService::RunSDK(); }
  // The show calls do not consult these checks and look only at the adapter's readiness, so a host
  // that wants their answer to count must ask before it shows.
  bool IsRewardedAvailable(const std::string& placement) override {
    return Accessibility::InternalAdsAvailableService::IsRewardedAvailable(placement);
  }
  bool IsInterstitialAvailable(const std::string& placement) override {
    return Accessibility::InternalAdsAvailableService::IsInterstitialAvailable(placement);
  }
  bool IsBannerAvailable(const std::string& placement) override {
    return Accessibility::InternalAdsAvailableService::IsBannerAvailable(placement);
  }
  void Track(const std::string& eventName, const std::optional<Analytics::AdsEventParameters>& parameters) override {
    Analytics::InternalAdsAnalyticsService::Track(eventName, parameters);
  }

  // Preloading is offered here because IAdsDisplayService has no load calls. A kind that is
  // already ready is not requested again.
  void LoadBanner() { InternalAdsDisplayService::LoadBanner(); }
  void LoadRewarded() { InternalAdsDisplayService::LoadRewarded(); }
  void LoadInterstitial() { InternalAdsDisplayService::LoadInterstitial(); }
};

}  // namespace Ads::Service::Display
