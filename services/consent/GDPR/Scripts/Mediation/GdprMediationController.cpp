// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/Scripts/Mediation/GdprMediationController.h"

#include "services/consent/GDPR/Scripts/Mediation/Mediations.h"

namespace GDPR::Scripts::Mediation {

// Owns the SDK receivers and passes Initialize and Dispose on to them in list order. Construction
// only builds the list; the receivers subscribe to consent events when Initialize is called. The
// service pointer is not owned and goes to the one receiver that waits for it.
GdprMediationController::GdprMediationController(::Analytics::FirebaseService* firebaseService) {
  mediations.push_back(std::make_unique<IronSourceMediation>());
  mediations.push_back(std::make_unique<MoPubMediation>());
  mediations.push_back(std::make_unique<FacebookMediation>());
  mediations.push_back(std::make_unique<FirebaseMediation>(firebaseService));
  mediations.push_back(std::make_unique<AppFlyersMediation>());
  mediations.push_back(std::make_unique<AmplitudeMediation>());
  mediations.push_back(std::make_unique<AppMetricaMediation>());
}

// Disposes while the receivers are still whole, so their DoDispose overrides run; the
// ConsentReceiver destructor can no longer reach those.
GdprMediationController::~GdprMediationController() { Dispose(); }

void GdprMediationController::Initialize() {
  for (auto& mediation : mediations) mediation->Initialize();
}

void GdprMediationController::Dispose() {
  for (auto& mediation : mediations) mediation->Dispose();
}

}  // namespace GDPR::Scripts::Mediation
