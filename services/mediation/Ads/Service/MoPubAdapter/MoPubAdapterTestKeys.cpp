// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterTestKeys.h"

namespace Ads::Service::MoPubAdapter {

// Builds the test unit table once, on first use; each entry's braces fill banner, rewarded and
// interstitial in the order the struct declares them.
const std::map<std::string, TestKeyCollection>& MoPubAdapterTestKeys::Collection() {
  static const std::map<std::string, TestKeyCollection> collection = {
      {"ALL",
       {"00000000000000000000000000000b01", "00000000000000000000000000000a02", "00000000000000000000000000000c03"}},
  };
  return collection;
}

}  // namespace Ads::Service::MoPubAdapter
