// SPDX-License-Identifier: MIT
// The mediation adapter as the impression reporter sees it: the framework's adapter contract
// plus the impressions the SDK tracks.
#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/IMediationSdk.h"
#include "services/adsframework/Ads/Service/Display/IAdsAdapter.h"

namespace Ads::Service::MoPubAdapter {

class IMoPubAdsAdapter : public Display::IAdsAdapter {
 public:
  /// Raised for every impression the SDK tracks: the ad-unit id and the SDK's record.
  virtual platform::Event<const std::string&, const platform::MediationImpressionData&>& OnImpressionEvent() = 0;
};

}  // namespace Ads::Service::MoPubAdapter
