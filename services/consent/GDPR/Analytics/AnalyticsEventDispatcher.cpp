// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/Analytics/AnalyticsEventDispatcher.h"

#include <utility>

namespace GDPR::Analytics {

// Holds two process-wide events and passes plain values from the Invoke methods to the subscribed
// handlers. Each event lives in a function-local static, built on first use, so subscribing works
// during static initialization too. A subscriber keeps the returned id and must give it back to
// the Unsubscribe method of the same event.
platform::Event<std::string>& AnalyticsEventDispatcher::PrivacyPolicyAccepted() {
  static platform::Event<std::string> event;
  return event;
}

platform::Event<std::string, std::string, bool, bool>& AnalyticsEventDispatcher::PrivacySettingsSaved() {
  static platform::Event<std::string, std::string, bool, bool> event;
  return event;
}

platform::SubscriptionId AnalyticsEventDispatcher::SubscribePrivacyPolicyAccepted(AcceptedHandler handler) {
  // An empty std::function throws when called, so it is never subscribed; the 0 returned tells the
  // caller that nothing was added.
  if (!handler) return 0;
  return PrivacyPolicyAccepted().Subscribe([handler = std::move(handler)](std::string type) { handler(type); });
}

bool AnalyticsEventDispatcher::UnsubscribePrivacyPolicyAccepted(platform::SubscriptionId id) {
  return PrivacyPolicyAccepted().Unsubscribe(id);
}

platform::SubscriptionId AnalyticsEventDispatcher::SubscribePrivacySettingsSaved(SettingsSavedHandler handler) {
  if (!handler) return 0;
  return PrivacySettingsSaved().Subscribe(
      [handler = std::move(handler)](std::string type, std::string source, bool ads, bool analytics) {
        handler(type, source, ads, analytics);
      });
}

bool AnalyticsEventDispatcher::UnsubscribePrivacySettingsSaved(platform::SubscriptionId id) {
  return PrivacySettingsSaved().Unsubscribe(id);
}

void AnalyticsEventDispatcher::InvokePrivacyPolicyAccepted(const std::string& type) {
  if (!PrivacyPolicyAccepted().Empty()) PrivacyPolicyAccepted().Invoke(type);
}

void AnalyticsEventDispatcher::InvokePrivacySettingsSaved(const std::string& type, const std::string& source, bool ads,
                                                          bool analytics) {
  if (!PrivacySettingsSaved().Empty()) PrivacySettingsSaved().Invoke(type, source, ads, analytics);
}

// Counts subscriptions, not listeners: one object that subscribed to both events adds 2.
std::size_t AnalyticsEventDispatcher::SubscriberCount() {
  return PrivacyPolicyAccepted().Count() + PrivacySettingsSaved().Count();
}

}  // namespace GDPR::Analytics
