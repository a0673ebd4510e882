// SPDX-License-Identifier: MIT
// The bindable display service: forwards to the display logic; Initialize only when the
// adapter is not initialized yet.
#pragma once

#include "services/adsframework/Ads/Service/Display/IAdsDisplayService.h"

namespace Ads::Service::Display {

class AdsDisplayService : public IAdsDisplayService {
 public:
  void Initialize() override;
  bool IsInitialized() const override;
  platform::Task<bool> ShowRewardedAsync(const std::string& placement) override;
  platform::Task<bool> ShowInterstitialAsync(const std::string& placement) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShareData(bool status) override;
  void RunSDK() override;
};

}  // namespace Ads::Service::Display
