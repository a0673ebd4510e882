// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/Example/AnalyticsExample.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/Sdk.h"
#include "services/consent/GDPR/Analytics/AnalyticsEventDispatcher.h"

namespace GDPR::Example {

using GDPR::Analytics::AnalyticsEventDispatcher;
using GDPR::Analytics::AnalyticsEventType;

// Shows how to listen to the consent relay with an advertising identifier. Awake asks the SDK for
// the identifier, and its callback builds the listener, which subscribes to both relay events in
// its constructor and leaves them in its destructor. A relayed event is logged and then routed by
// its type text to a virtual hook. Events raised before the identifier arrives are not seen, since
// no listener exists yet.
AnalyticsEventListener::AnalyticsEventListener(std::string deviceId) : deviceId_(std::move(deviceId)) {
  // The handlers capture this, so the object must stay at its address and unsubscribe before it
  // goes; hence the deleted copies and the destructor.
  acceptedId_ = AnalyticsEventDispatcher::SubscribePrivacyPolicyAccepted(
      [this](const std::string& type) { OnPrivacyPolicyAccepted(type); });
  savedId_ = AnalyticsEventDispatcher::SubscribePrivacySettingsSaved(
      [this](const std::string& type, const std::string& source, bool ads, bool analytics) {
        OnPrivacySettingsSaved(type, source, ads, analytics);
      });
}

AnalyticsEventListener::~AnalyticsEventListener() {
  AnalyticsEventDispatcher::UnsubscribePrivacyPolicyAccepted(acceptedId_);
  AnalyticsEventDispatcher::UnsubscribePrivacySettingsSaved(savedId_);
}

std::string AnalyticsEventListener::GetTime() {
  const platform::DateTime utc = platform::DateTime::UtcNow();
  // The offset is looked up for this very UTC instant, so the printed offset and the shifted clock
  // time agree across a daylight-saving change.
  const std::int64_t offset = platform::DateTime::LocalOffsetTicks(utc.Ticks());
  const platform::DateTime local(utc.Ticks() + offset);
  // The sign is printed apart, so the minutes are taken as positive: an offset of -3:30 gives 210,
  // then 3 and 30, printed "-03:30". A signed value would put a second minus before the minutes.
  const std::int64_t offsetMinutes = std::llabs(offset) / platform::DateTime::TicksPerMinute;
  // Cut, not rounded: with 10,000,000 ticks to the second, a remainder of 4,567,890 gives 45.
  const int hundredths = static_cast<int>(local.Ticks() % platform::DateTime::TicksPerSecond / 100000);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:02} {}{:02}:{:02}", local.Year(), local.Month(),
                     local.Day(), local.Hour(), local.Minute(), local.Second(), hundredths, offset < 0 ? '-' : '+',
                     offsetMinutes / 60, offsetMinutes % 60);
}

void AnalyticsEventListener::OnPrivacyPolicyAccepted(const std::string& type) {
  platform::Log::Info("OnPrivacyPolicyAccepted: {}", type);
  // The match is exact, case included; a type that fits neither constant is logged and calls no
  // hook.
  if (type == AnalyticsEventType::GdrpAccepted)
    OnGdrpAcceptedEvent();
  else if (type == AnalyticsEventType::CcpaAccepted)
    OnCcpaAcceptedEvent();
}

void AnalyticsEventListener::OnPrivacySettingsSaved(const std::string& type, const std::string& source, bool ads,
                                                    bool analytics) {
  platform::Log::Info("OnPrivacySettingsSaved: {}:{}:{}:{}", type, source, ads ? "True" : "False",
                      analytics ? "True" : "False");
  if (type == AnalyticsEventType::GdrpSettingsSaved)
    OnGdrpSettingsSavedEvent(source, ads, analytics);
  else if (type == AnalyticsEventType::CcpaSettingsSaved)
    OnCcpaSettingsSavedEvent(source, ads, analytics);
}

void AnalyticsExample::Awake() {
  try {
    platform::Sdk::AdvertisingId().RequestAdvertisingIdentifierAsync(
        [this, alive = alive_](const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
          // The answer may come after OnDestroy. The flag is captured as a shared pointer of its
          // own, so it can be read before this is touched.
          if (!*alive) return;
          // The identifier names the device: only whether one was given is logged.
          platform::Log::Info("advertisingId {} {} {}", advertisingId.empty() ? "<unset>" : "<set>",
                              trackingEnabled ? "True" : "False", error);
          // An empty identifier still creates a listener, and a further answer would replace the
          // present one.
          listener_ = std::make_unique<AnalyticsEventListener>(advertisingId);
        });
  } catch (const std::exception& e) {
    // When the request itself throws, the component lives on without a listener and Listener()
    // stays null.
    platform::Log::Error("The advertising identifier cannot be asked for: {}", e.what());
  }
}

// Lowers the flag before dropping the listener, so a later identifier answer cannot create a new
// one.
void AnalyticsExample::OnDestroy() {
  *alive_ = false;
  listener_.reset();
}

}  // namespace GDPR::Example
