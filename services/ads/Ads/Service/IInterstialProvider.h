// SPDX-License-Identifier: MIT
// The interstitial entry that a level scene's services resolve.
#pragma once

#include <string>

#include "platform/Task.h"

namespace Ads::Service {

class IInterstialProvider {
 public:
  virtual ~IInterstialProvider() = default;
  /// True when an interstitial was shown for the placement.
  virtual platform::Task<bool> ShowInterstitial(const std::string& placement) = 0;
};

}  // namespace Ads::Service
