// SPDX-License-Identifier: MIT
// The framework's one door for showing advertisements: awaitable shows that yield true or
// false, the banner, the data-sharing choice and the permission to start the ad SDK.
#pragma once

#include <string>

#include "platform/Task.h"
#include "services/adsframework/Ads/Service/IAdsService.h"

namespace Ads::Service::Display {

class IAdsDisplayService : public IAdsService, public IDataSharable, public IRunnable {
 public:
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  /// True only when the reward was granted. The task ends on the main thread.
  virtual platform::Task<bool> ShowRewardedAsync(const std::string& placement) = 0;
  /// True when the interstitial was shown and dismissed.
  virtual platform::Task<bool> ShowInterstitialAsync(const std::string& placement) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

}  // namespace Ads::Service::Display
