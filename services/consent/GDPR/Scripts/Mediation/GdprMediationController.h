// SPDX-License-Identifier: MIT
// The consent receivers of every outside SDK, started and stopped together, in this order:
// advertisement network, ad mediation, social, analytics-and-configuration service,
// attribution, event collection, second event service. Dispose may be called again. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "services/consent/GDPR/IGdprMediation.h"

namespace Analytics {
class FirebaseService;
}

namespace GDPR::Scripts::Mediation {

class GdprMediationController : public IGdprMediation {
 public:
  /// `firebaseService`, when given, tells the analytics-and-configuration receiver when the
  /// service is ready; it must outlive this holder.
  explicit GdprMediationController(::Analytics::FirebaseService* firebaseService = nullptr);
  ~GdprMediationController() override;
  GdprMediationController(const GdprMediationController&) = delete;
  GdprMediationController& operator=(const GdprMediationController&) = delete;

  void Initialize() override;
  void Dispose() override;

  const std::vector<std::unique_ptr<IGdprMediation>>& Mediations() const { return mediations; }

 private:
  std::vector<std::unique_ptr<IGdprMediation>> mediations;
};

}  // namespace GDPR::Scripts::Mediation
