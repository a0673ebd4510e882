// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterFactory.h"

#include <utility>

#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsKeyStorage.h"

namespace Ads::Service::MoPubAdapter {

// Keeps the adapter and the reporter in function-local statics, empty until first asked for. The
// accessors return references to the owning pointers, so the Resolve methods can fill them and
// Reset can empty them. Resolving the reporter resolves the adapter too, so either may be asked
// for first.
std::shared_ptr<MoPubAdsAdapter>& MoPubAdapterFactory::moPubAdapter() {
  static std::shared_ptr<MoPubAdsAdapter> adapter;
  return adapter;
}

std::unique_ptr<MoPubAnalytics>& MoPubAdapterFactory::moPubAnalytics() {
  static std::unique_ptr<MoPubAnalytics> analytics;
  return analytics;
}

std::shared_ptr<MoPubAdsAdapter> MoPubAdapterFactory::ResolveMoPubAdapter() {
  auto& adapter = moPubAdapter();
  if (!adapter) {
    const MoPubAdsSettings keys = MoPubAdsKeyStorage::GetSettingsKeys();
    adapter = std::make_shared<MoPubAdsAdapter>(keys.appKey, keys.bannerUnitPhone, keys.bannerUnitTablet,
                                                keys.rewardUnit, keys.interUnit, MoPubManagerSettings::Load());
  }
  return adapter;
}

MoPubAnalytics& MoPubAdapterFactory::ResolveMoPubAnalytics(std::shared_ptr<Analytics::IAdsAnalytics> adsAnalytics) {
  auto& analytics = moPubAnalytics();
  if (!analytics) analytics = std::make_unique<MoPubAnalytics>(ResolveMoPubAdapter(), std::move(adsAnalytics));
  return *analytics;
}

void MoPubAdapterFactory::Reset() {
  // The reporter goes before the adapter it was built over. References from ResolveMoPubAnalytics
  // dangle afterwards, while an adapter still shared elsewhere lives on.
  moPubAnalytics().reset();
  moPubAdapter().reset();
}

}  // namespace Ads::Service::MoPubAdapter
