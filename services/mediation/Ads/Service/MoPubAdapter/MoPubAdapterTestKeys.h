// SPDX-License-Identifier: MIT
// Test ad units of the mediation service, by ad network. The "ALL" entry serves every network
// and gives the key storage its defaults. The ids here are placeholders of the right form
// (32 lower-case hexadecimal characters): the real test units belong to the publisher's account
// settings and are written into the preferences by the game's ads installer.
#pragma once

#include <map>
#include <string>

namespace Ads::Service::MoPubAdapter {

struct TestKeyCollection {
  std::string BannerUnits;
  std::string RewardedUnits;
  std::string InterUnits;
};

class MoPubAdapterTestKeys {
 public:
  static const std::map<std::string, TestKeyCollection>& Collection();
};

/// A scene component with nothing to do; kept so scenes that list it still load.
class MoPubAdapterTest {};

}  // namespace Ads::Service::MoPubAdapter
