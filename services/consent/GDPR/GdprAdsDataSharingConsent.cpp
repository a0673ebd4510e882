// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/GdprAdsDataSharingConsent.h"

#include "services/consent/GDPR/GdprController.h"
#include "services/consent/GDPR/GdprInstance.h"

namespace GDPR {

// Looks the controller up at each call and keeps nothing, so an absent answer can become a real
// one once the policy is accepted.
std::optional<bool> GdprAdsDataSharingConsent::DataSharingAllowed() const {
  const auto controller = GdprInstance::Get();
  if (!controller || !controller->IsPrivacyPolicyAccepted()) return std::nullopt;
  return controller->Model().ShareAdvertisementData();
}

}  // namespace GDPR
