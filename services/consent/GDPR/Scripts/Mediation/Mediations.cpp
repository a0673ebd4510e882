// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/Scripts/Mediation/Mediations.h"

#include <utility>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Sdk.h"
#include "services/analytics/Analytics/FirebaseService.h"
#include "services/consent/GDPR/GdprController.h"

namespace GDPR::Scripts::Mediation {

// Carries consent answers from the controller's static events to the SDK switches. The base class
// manages the three subscriptions, and derived receivers override the handlers they need.
// Receivers that must wait for their SDK keep the last answer and call Apply both when an answer
// comes and when readiness is reported; Apply does nothing until both are there. The
// event-collection and event-log receivers pass the answer on directly.
ConsentReceiver::~ConsentReceiver() {
  // The derived part is gone already: only the static events are let go here.
  if (!subscribed_) return;
  subscribed_ = false;
  GdprController::PrivacyPolicyAccepted().Unsubscribe(std::exchange(acceptedId_, 0));
  GdprController::ShareAdvertisementDataValueSet().Unsubscribe(std::exchange(adsId_, 0));
  GdprController::ShareAnalyticsDataValueSet().Unsubscribe(std::exchange(analyticsId_, 0));
}

void ConsentReceiver::Initialize() {
  if (subscribed_) return;
  subscribed_ = true;
  // The handlers capture a bare `this`, so the subscriptions must be removed before the object
  // goes; Dispose or the destructor does that using the ids kept here.
  acceptedId_ = GdprController::PrivacyPolicyAccepted().Subscribe([this] { OnPrivacyPolicyAccepted(); });
  adsId_ = GdprController::ShareAdvertisementDataValueSet().Subscribe(
      [this](bool share, const std::optional<std::string>& source) { OnShareAdvertisementData(share, source); });
  analyticsId_ = GdprController::ShareAnalyticsDataValueSet().Subscribe(
      [this](bool share, const std::optional<std::string>& source) { OnShareAnalyticsData(share, source); });
  DoInitialize();
}

void ConsentReceiver::Dispose() {
  // Makes a repeated call harmless and runs DoDispose once for each Initialize that took effect.
  if (!subscribed_) return;
  subscribed_ = false;
  GdprController::PrivacyPolicyAccepted().Unsubscribe(std::exchange(acceptedId_, 0));
  GdprController::ShareAdvertisementDataValueSet().Unsubscribe(std::exchange(adsId_, 0));
  GdprController::ShareAnalyticsDataValueSet().Unsubscribe(std::exchange(analyticsId_, 0));
  DoDispose();
}

// --- ad mediation ---

void MoPubMediation::OnSdkInitializedEvent(const std::string&) {}

void MoPubMediation::OnShareAdvertisementData(bool share, const std::optional<std::string>&) {
  shareAdvertisement = share;
  // Marks that an answer came. Without it, the initial false in shareAdvertisement would count as
  // a refusal and revoke consent as soon as the SDK reports initialised.
  hasAnswer_ = true;
  Apply();
}

void MoPubMediation::DoInitialize() {
  sdkInitialized_ = platform::Sdk::Mediation().SdkInitialized.SubscribeScoped([this] { Apply(); });
}

// Only the SDK signal is dropped. The last answer stays, so after another Initialize it can still
// be applied when the SDK reports.
void MoPubMediation::DoDispose() { sdkInitialized_.Reset(); }

void MoPubMediation::Apply() {
  if (!hasAnswer_) return;
  auto& sdk = platform::Sdk::Mediation();
  if (!sdk.HasManager() || !sdk.IsSdkInitialized()) return;  // applied when it reports initialised
  if (shareAdvertisement) {
    platform::Log::Info("[MOPUB] grand consent");
    sdk.GrantConsent();
  } else {
    platform::Log::Info("[MOPUB] revoke consent");
    sdk.RevokeConsent();
  }
}

// --- social SDK ---

void FacebookMediation::OnShareAnalyticsData(bool share, const std::optional<std::string>&) {
  shareAnalytics_ = share;
  Apply();
}

void FacebookMediation::DoInitialize() {
  sdkInitialized_ = platform::Sdk::AppEvents().Initialized.SubscribeScoped([this] { Apply(); });
}

void FacebookMediation::DoDispose() { sdkInitialized_.Reset(); }

void FacebookMediation::Apply() {
  // Tests whether an answer exists, not what it is: a stored false goes on and turns both switches
  // off.
  if (!shareAnalytics_) return;
  auto& sdk = platform::Sdk::AppEvents();
  if (!sdk.IsInitialized()) return;  // applied when it is
  sdk.SetAutoLogAppEventsEnabled(*shareAnalytics_);
  sdk.SetAdvertiserIdCollectionEnabled(*shareAnalytics_);
}

// --- analytics-and-configuration service ---

FirebaseMediation::FirebaseMediation(::Analytics::FirebaseService* service) : service_(service) {}

// Repeats the clean-up of DoDispose, which the base destructor cannot reach. Clearing the shared
// flag makes a task already queued on the main thread return before it touches this object.
FirebaseMediation::~FirebaseMediation() {
  *alive_ = false;
  if (service_ != nullptr && readinessId_ != 0) service_->UnsubscribeOnInitialize(readinessId_);
}

void FirebaseMediation::OnShareAnalyticsData(bool share, const std::optional<std::string>&) {
  shareAnalytics = share;
  answer_ = share;
  Apply();
}

void FirebaseMediation::DoInitialize() {
  // Without a service there is no signal to wait for; Apply then looks at the SDK's own flag.
  if (service_ == nullptr) return;
  // The readiness comes on the service's worker thread (or at once when it is ready already):
  // it is taken up on the main thread.
  readinessId_ = service_->SubscribeOnInitialize([alive = alive_, this] {
    platform::MainThreadQueue::Instance().Post([alive, this] {
      // The flag is held by shared pointer, so it can be read even after the receiver is gone. The
      // test must come before any use of `this`.
      if (!*alive) return;
      // Set before Apply, which returns early while this is false.
      isFirebaseInit = true;
      Apply();
    });
  });
}

void FirebaseMediation::DoDispose() {
  *alive_ = false;
  // A new flag lets a later Initialize work, while tasks queued earlier still hold the old one and
  // stay cancelled. Setting the old flag back to true would revive them.
  alive_ = std::make_shared<bool>(true);
  if (service_ != nullptr && readinessId_ != 0) service_->UnsubscribeOnInitialize(readinessId_);
  readinessId_ = 0;
}

void FirebaseMediation::Apply() {
  // As in the social receiver, an empty optional means no answer yet, while a stored false is
  // passed on and turns collection off.
  if (!answer_) return;
  if (service_ == nullptr) {
    auto& sdk = platform::Sdk::AnalyticsConfig();
    if (sdk.IsInitialized()) sdk.SetAnalyticsCollectionEnabled(*answer_);
    return;
  }
  if (!isFirebaseInit) return;  // applied when the service is ready
  service_->Service().SetAnalyticsCollectionEnabled(*answer_);
}

// --- event collection and the second event service ---

void AmplitudeMediation::OnShareAnalyticsData(bool share, const std::optional<std::string>&) {
  // Passed on at once, with no readiness check and no answer kept for later.
  platform::Sdk::EventCollection().TrackSessionEvents(share);
}

void AppMetricaMediation::OnShareAnalyticsData(bool share, const std::optional<std::string>&) {
  platform::Sdk::EventLog().SetStatisticsSending(share);
}

}  // namespace GDPR::Scripts::Mediation
