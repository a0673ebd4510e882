// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsDisplayService.h"

#include "services/adsframework/Ads/Service/Model/AdsModelInstaller.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterFactory.h"

namespace Ads::Service::MoPubAdapter {

// Hands the ads model the factory's shared adapter; the first resolve reads the ad-unit ids, so
// ids stored later go unseen until Reset.
MoPubAdsDisplayService::MoPubAdsDisplayService() {
  Model::AdsModelInstaller::InstallAdapter(MoPubAdapterFactory::ResolveMoPubAdapter());
}

}  // namespace Ads::Service::MoPubAdapter
