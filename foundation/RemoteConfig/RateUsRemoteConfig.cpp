// SPDX-License-Identifier: MIT
#include "foundation/RemoteConfig/RateUsRemoteConfig.h"

namespace RemoteConfig {

// Ties the two rate-us level numbers to their remote keys. The constructor makes sure the class is
// described, which the base needs when it collects the remote fields; the base then does the
// fetching and writing without a hook here.
RateUsRemoteConfig::RateUsRemoteConfig() { static_cast<void>(platform::ClassOf<RateUsRemoteConfig>()); }

void RateUsRemoteConfig::Describe(platform::ClassBuilder<RateUsRemoteConfig>& c) {
  constexpr auto key = BaseRemoteConfig::RemoteKeyAttribute;
  constexpr auto min = BaseRemoteConfig::RemoteMinAttribute;
  c.Name("RemoteConfig.RateUsRemoteConfig", "Game");
  c.Base<BaseRemoteConfig>();
  c.Field("rateUsFirstShow", &RateUsRemoteConfig::rateUsFirstShow)
      .Attribute(key, "rateus_firstshow")
      .Attribute(min, "0");
  // A remote 0 is accepted, while -1 leaves the field's value in place.
  c.Field("rateUsFrequency", &RateUsRemoteConfig::rateUsFrequency)
      .Attribute(key, "rateus_frequency")
      .Attribute(min, "0");
}

}  // namespace RemoteConfig
