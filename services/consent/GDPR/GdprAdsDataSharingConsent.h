// SPDX-License-Identifier: MIT
// The consent module's answer to the ads entry: once a registered consent controller holds an
// accepted privacy policy, whether the player allowed their advertisement data to be shared; no
// answer without a registered controller or before the acceptance (the ads settings' choice
// stands in then). Read when the ads entry starts. Main thread.
#pragma once

#include <optional>

#include "services/ads/Ads/Service/IAdsDataSharingConsent.h"

namespace GDPR {

class GdprAdsDataSharingConsent : public Ads::Service::IAdsDataSharingConsent {
 public:
  std::optional<bool> DataSharingAllowed() const override;
};

}  // namespace GDPR
