// SPDX-License-Identifier: MIT
// The stored consent answer as the ads entry reads it: whether the player allowed their data to
// be shared with the advertising partners. A consent module binds it; without one the ads
// settings' shareDataWithoutConsent stands in.
#pragma once

#include <optional>

namespace Ads::Service {

class IAdsDataSharingConsent {
 public:
  virtual ~IAdsDataSharingConsent() = default;
  /// The stored answer; absent while the player has not answered.
  virtual std::optional<bool> DataSharingAllowed() const = 0;
};

}  // namespace Ads::Service
