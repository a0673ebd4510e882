// SPDX-License-Identifier: MIT
// The consent receivers, one per outside SDK: each turns the user's answers, as the consent
// controller announces them, into the SDK's own switch. An SDK that is not ready when an answer
// comes gets the last answer as soon as it reports ready. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "services/consent/GDPR/IGdprMediation.h"

namespace Analytics {
class FirebaseService;
}

namespace GDPR::Scripts::Mediation {

/// Subscribes the three handlers to the controller's static events; Initialize and Dispose may
/// each be called again (a second Initialize does not subscribe twice).
class ConsentReceiver : public IGdprMediation {
 public:
  ~ConsentReceiver() override;
  void Initialize() override;
  void Dispose() override;
  bool IsSubscribed() const { return subscribed_; }

 protected:
  virtual void OnPrivacyPolicyAccepted() {}
  virtual void OnShareAdvertisementData(bool /*share*/, const std::optional<std::string>& /*source*/) {}
  virtual void OnShareAnalyticsData(bool /*share*/, const std::optional<std::string>& /*source*/) {}
  /// After the static events are subscribed / removed.
  virtual void DoInitialize() {}
  virtual void DoDispose() {}

 private:
  bool subscribed_ = false;
  platform::SubscriptionId acceptedId_ = 0;
  platform::SubscriptionId adsId_ = 0;
  platform::SubscriptionId analyticsId_ = 0;
};

/// The advertisement network SDK: nothing to switch.
class IronSourceMediation final : public ConsentReceiver {};

/// The ad-mediation SDK: grants or revokes consent with the advertisement answer once its
/// manager exists and it is initialised; an answer before that is applied when it reports
/// initialised.
class MoPubMediation final : public ConsentReceiver {
 public:
  /// The last advertisement answer.
  bool shareAdvertisement = false;
  void OnSdkInitializedEvent(const std::string& adUnit);

 protected:
  void OnShareAdvertisementData(bool share, const std::optional<std::string>& source) override;
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void Apply();
  bool hasAnswer_ = false;
  platform::ScopedSubscription sdkInitialized_;
};

/// The social SDK: automatic app-event logging and advertiser-id collection follow the analytics
/// answer once the SDK is initialised; an answer before that is applied when it is.
class FacebookMediation final : public ConsentReceiver {
 protected:
  void OnShareAnalyticsData(bool share, const std::optional<std::string>& source) override;
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void Apply();
  std::optional<bool> shareAnalytics_;
  platform::ScopedSubscription sdkInitialized_;
};

/// The analytics-and-configuration service: analytics collection follows the analytics answer
/// once the service is ready (its readiness signal, reported on a worker thread, is taken up on
/// the main thread); an answer before that is applied when it is. Without the service's start-up
/// object the SDK's own readiness flag is read when an answer comes.
class FirebaseMediation final : public ConsentReceiver {
 public:
  explicit FirebaseMediation(::Analytics::FirebaseService* service = nullptr);
  ~FirebaseMediation() override;

  /// Not read.
  bool shareAnalytics = false;
  bool isFirebaseInit = false;

 protected:
  void OnShareAnalyticsData(bool share, const std::optional<std::string>& source) override;
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void Apply();
  ::Analytics::FirebaseService* service_;
  std::optional<bool> answer_;
  std::uint64_t readinessId_ = 0;
  // Ends the readiness hand-over to the main thread when this receiver goes first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The attribution SDK: nothing to switch.
class AppFlyersMediation final : public ConsentReceiver {};

/// The event-collection client: session events follow the analytics answer.
class AmplitudeMediation final : public ConsentReceiver {
 protected:
  void OnShareAnalyticsData(bool share, const std::optional<std::string>& source) override;
};

/// The second event service: statistics sending follows the analytics answer.
class AppMetricaMediation final : public ConsentReceiver {
 protected:
  void OnShareAnalyticsData(bool share, const std::optional<std::string>& source) override;
};

}  // namespace GDPR::Scripts::Mediation
