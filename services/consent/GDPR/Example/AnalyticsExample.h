// SPDX-License-Identifier: MIT
// An example for integrators of the consent analytics relay: a component that asks for the
// advertising identifier when it is created and then listens to the relay with it. The
// identifier itself is never written to the log. Nothing in the game uses it.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace GDPR::Example {

/// Listens to both relay events for as long as it lives; logs each and calls the per-type hook.
class AnalyticsEventListener {
 public:
  explicit AnalyticsEventListener(std::string deviceId);
  virtual ~AnalyticsEventListener();
  AnalyticsEventListener(const AnalyticsEventListener&) = delete;
  AnalyticsEventListener& operator=(const AnalyticsEventListener&) = delete;

  /// The local time now, "yyyy-MM-dd HH:mm:ss.ff K": "2026-12-27 08:10:03.45 +01:00".
  static std::string GetTime();
  const std::string& DeviceId() const { return deviceId_; }

 protected:
  void OnPrivacyPolicyAccepted(const std::string& type);
  void OnPrivacySettingsSaved(const std::string& type, const std::string& source, bool ads, bool analytics);
  virtual void OnGdrpAcceptedEvent() {}
  virtual void OnCcpaAcceptedEvent() {}
  virtual void OnGdrpSettingsSavedEvent(const std::string& /*source*/, bool /*ads*/, bool /*analytics*/) {}
  virtual void OnCcpaSettingsSavedEvent(const std::string& /*source*/, bool /*ads*/, bool /*analytics*/) {}

 private:
  std::string deviceId_;
  platform::SubscriptionId acceptedId_ = 0;
  platform::SubscriptionId savedId_ = 0;
};

class AnalyticsExample : public platform::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  /// The listener, once the identifier has answered.
  AnalyticsEventListener* Listener() const { return listener_.get(); }

 private:
  std::unique_ptr<AnalyticsEventListener> listener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace GDPR::Example
