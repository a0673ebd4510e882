// SPDX-License-Identifier: MIT
// A text-typed relay of the consent analytics events for integrators: acceptance of the policy
// (by dialog type) and saved privacy settings. Nothing in the game raises it. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/Event.h"

namespace GDPR::Analytics {

struct AnalyticsEventType {
  static constexpr const char* GdrpAccepted = "gdpr_accepted";
  static constexpr const char* CcpaAccepted = "ccpa_accepted";
  static constexpr const char* GdrpSettingsSaved = "gdpr_settings_saved";
  static constexpr const char* CcpaSettingsSaved = "ccpa_settings_saved";
};

class AnalyticsEventDispatcher {
 public:
  using AcceptedHandler = std::function<void(const std::string& type)>;
  using SettingsSavedHandler =
      std::function<void(const std::string& type, const std::string& source, bool ads, bool analytics)>;

  static platform::SubscriptionId SubscribePrivacyPolicyAccepted(AcceptedHandler handler);
  static bool UnsubscribePrivacyPolicyAccepted(platform::SubscriptionId id);
  static platform::SubscriptionId SubscribePrivacySettingsSaved(SettingsSavedHandler handler);
  static bool UnsubscribePrivacySettingsSaved(platform::SubscriptionId id);

  /// Raise the events when they have subscribers.
  static void InvokePrivacyPolicyAccepted(const std::string& type);
  static void InvokePrivacySettingsSaved(const std::string& type, const std::string& source, bool ads, bool analytics);

  static std::size_t SubscriberCount();

 private:
  static platform::Event<std::string>& PrivacyPolicyAccepted();
  static platform::Event<std::string, std::string, bool, bool>& PrivacySettingsSaved();
};

}  // namespace GDPR::Analytics
