// SPDX-License-Identifier: MIT
// Shows nothing: the interstitial entry of a level scene started without the splash scene.
#pragma once

#include "platform/Log.h"
#include "services/ads/Ads/Service/IInterstialProvider.h"

namespace Ads::Service {

class DummyInterstitialProvider : public IInterstialProvider {
 public:
  /// Logs "Shown dummy interstitial for placement: <placement>" and answers false at once.
  platform::Task<bool> ShowInterstitial(const std::string& placement) override {
    platform::Log::Info("Shown dummy interstitial for placement: {}", placement);
    return platform::FromResult(false);
  }
};

}  // namespace Ads::Service
