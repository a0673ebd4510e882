// SPDX-License-Identifier: MIT
// The ad-mediation service: interstitial and rewarded advertisements by placement. Ask whether
// one is ready, then show it; the show's task ends when the advertisement is closed, true when
// it was shown to the end (for a rewarded one: the reward is earned), false when it failed or
// was closed early. Main thread only (the tasks end on the main thread).
#pragma once

#include <string>

#include "platform/Task.h"

namespace platform {

class IAdsService {
 public:
  virtual ~IAdsService() = default;

  virtual bool IsInterstitialAvailable(const std::string& placement) = 0;
  /// False at once when none is ready.
  virtual Task<bool> ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsRewardedAvailable(const std::string& placement) = 0;
  /// False at once when none is ready.
  virtual Task<bool> ShowRewarded(const std::string& placement) = 0;
};

}  // namespace platform
