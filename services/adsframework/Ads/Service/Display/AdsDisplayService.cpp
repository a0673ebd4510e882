// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Display/AdsDisplayService.h"

#include "services/adsframework/Ads/Service/Display/InternalAdsDisplayService.h"

namespace Ads::Service::Display {

// Bindable front that keeps no state: its methods forward to the static InternalAdsDisplayService,
// so all instances share one adapter and one ad history. Initialize alone adds a check, because
// each internal call would subscribe to connectivity changes again.
void AdsDisplayService::Initialize() {
  if (!IsInitialized()) InternalAdsDisplayService::Initialize();
}

bool AdsDisplayService::IsInitialized() const { return InternalAdsDisplayService::IsInitialized(); }

// Yields false without waiting when no advertisement is ready, after asking for a load.
platform::Task<bool> AdsDisplayService::ShowRewardedAsync(const std::string& placement) {
  return InternalAdsDisplayService::ShowRewardedAwaitable(placement);
}

platform::Task<bool> AdsDisplayService::ShowInterstitialAsync(const std::string& placement) {
  return InternalAdsDisplayService::ShowInterstitialAwaitable(placement);
}

void AdsDisplayService::ShowBanner() { InternalAdsDisplayService::ShowBanner(); }
void AdsDisplayService::HideBanner() { InternalAdsDisplayService::HideBanner(); }
void AdsDisplayService::ShareData(bool status) { InternalAdsDisplayService::ShareData(status); }
void AdsDisplayService::RunSDK() { InternalAdsDisplayService::RunSDK(); }

}  // namespace Ads::Service::Display
