// SPDX-License-Identifier: MIT
// The display service of the mediation build: making it installs the mediation adapter into
// the ads model.
#pragma once

#include "services/adsframework/Ads/Service/Display/AdsDisplayService.h"

namespace Ads::Service::MoPubAdapter {

class MoPubAdsDisplayService : public Display::AdsDisplayService {
 public:
  MoPubAdsDisplayService();
};

}  // namespace Ads::Service::MoPubAdapter
