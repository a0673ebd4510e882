// SPDX-License-Identifier: MIT
// The rate-us prompt's level rule, tunable remotely. Loaded from the resource "Common/RateUsSO".
#pragma once

#include <cstdint>

#include "foundation/RemoteConfig/BaseRemoteConfig.h"

namespace RemoteConfig {

class RateUsRemoteConfig : public BaseRemoteConfig {
 public:
  static constexpr const char* ResourcePath = "Common/RateUsSO";

  RateUsRemoteConfig();

  /// The level at which the prompt may first show.
  std::int32_t rateUsFirstShow = 0;
  /// Levels between two prompts.
  std::int32_t rateUsFrequency = 0;

  static void Describe(platform::ClassBuilder<RateUsRemoteConfig>& c);
};

}  // namespace RemoteConfig
