// SPDX-License-Identifier: MIT
#include "ui/Core/SupportMessenger/SupportMessenger.h"

#include <exception>

#include "foundation/Core/EmailManager.h"
#include "platform/Application.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/OperationCanceledException.h"
#include "platform/Sdk.h"
#include "platform/WithCancellation.h"
#include "ui/Core/SupportMessenger/AndroidSupportMessenger.h"
#include "ui/Core/SupportMessenger/IosSupportMessenger.h"

namespace Core::SupportMessenger {
namespace {

// The engine reports no device model on this platform.
constexpr const char* kDeviceModel = "n/a";

}  // namespace

// Only keeps the two references, so both objects must outlive the messenger. No request starts
// before Initialize.
SupportMessenger::SupportMessenger(QuillonCommon::Common::Geolocation::GeolocationManager& geolocationManager_,
                                   SupportSettings& supportSettings_)
    : geolocationManager(geolocationManager_), supportSettings(supportSettings_) {}

// Members go in reverse order of declaration: flows_ first, then alive_, whose end makes the weak
// pointer in the identifier callback expire.
SupportMessenger::~SupportMessenger() = default;

// Nobody awaits this flow; StartMessaging learns of its end through initializationTask.
void SupportMessenger::Initialize() { platform::Forget(RunInitialization()); }

platform::Task<void> SupportMessenger::RunInitialization() {
  try {
    // The manager keeps the answer for CountryCode; a failed lookup is logged there and yields
    // no answer.
    co_await platform::WithCancellation(geolocationManager.GetIpGeoData().RequestGeoDataAsync(), flows_.Token());
  } catch (const platform::OperationCanceledException&) {
    // Leaves initializationTask open. A StartMessaging that still waits is canceled through the
    // same flows_ token.
    co_return;  // the messenger is going
  } catch (const std::exception& e) {
    // Any other failure is only logged and the flow goes on, so a support mail can be sent without
    // a region.
    platform::Log::Error("Support messenger: the region lookup failed: {}", e.what());
  }
  // The identifier may arrive after the messenger is gone. The callback therefore holds a weak
  // pointer and tests it before it touches this.
  std::weak_ptr<int> alive = alive_;
  const bool asked = platform::Sdk::AdvertisingId().RequestAdvertisingIdentifierAsync(
      [this, alive](const std::string& id, bool, const std::string& error) {
        if (!alive.expired()) FinishInitialization(id, error);
      });
  // When the request is not accepted, the initialisation ends here with the fixed text, so
  // StartMessaging need not wait for a callback.
  if (!asked) FinishInitialization("", NoAdvertisingId);
}

void SupportMessenger::FinishInitialization(const std::string& id, const std::string& error) {
  // An error text takes the identifier's place, so the mail says why there is none. It is stored
  // before the task completes, because a resumed StartMessaging reads it in MessageBody.
  advertisingId = error.empty() ? id : error;
  initializationTask.TrySetResult(true);
}

std::string SupportMessenger::MessageBody() const {
  // The leading line breaks leave room for the player's text. The std::string around kDeviceModel
  // is needed, as two character pointers cannot be added.
  return "\n\n\nDevice: " + std::string(kDeviceModel) + "\n" + GetDeviceVersionDescription() +
         "\nApp version: " + platform::Application::Version() + "\nRegion: " + geolocationManager.CountryCode() +
         "\nAdvertising ID: " + advertisingId + "\n";
}

platform::Task<void> SupportMessenger::StartMessaging() {
  // Needs Initialize to have been called, otherwise this wait ends only by cancellation. The body
  // is built after it, so the region and identifier are those the initialisation left.
  co_await platform::WithCancellation(initializationTask.GetTask(), flows_.Token());
  OpenMessenger(supportSettings.SupportEmail, supportSettings.NameOfTheGame, MessageBody());
}

std::string AndroidSupportMessenger::GetDeviceVersionDescription() const {
  // Adds no line break of its own: MessageBody puts one on either side.
  return "Android version: " + platform::Application::OperatingSystem();
}

bool AndroidSupportMessenger::OpenMessenger(const std::string& email, const std::string& subject,
                                            const std::string& body) {
  return Core::EmailManager::SendEmail(email, subject, body);
}

std::string IosSupportMessenger::GetDeviceVersionDescription() const {
  return "iOS version: " + platform::Application::OperatingSystem();
}

bool IosSupportMessenger::OpenMessenger(const std::string& email, const std::string& subject, const std::string& body) {
  return Core::EmailManager::SendEmail(email, subject, body);
}

}  // namespace Core::SupportMessenger
