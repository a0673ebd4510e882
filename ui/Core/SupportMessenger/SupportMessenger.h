// SPDX-License-Identifier: MIT
// The support messenger: a support mail with the device, its system, the application version,
// the region and the advertising identifier below the player's text, sent the platform's way
// (AndroidSupportMessenger, IosSupportMessenger). Initialize (the container's initialise step)
// starts the region lookup and asks for the advertising identifier; StartMessaging waits for
// both and opens the mail. Main thread.
#pragma once

#include <memory>
#include <string>

#include "foundation/QuillonCommon/Common/Geolocation/GeolocationManager.h"
#include "platform/CancellationScope.h"
#include "platform/Ctor.h"
#include "platform/IInitializable.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "ui/Core/SupportMessenger/SupportSettings.h"

namespace Core::SupportMessenger {

class SupportMessenger : public platform::IInitializable {
 public:
  static constexpr const char* NoAdvertisingId = "Platform doesn't support Advertising Identifiers";

  SupportMessenger(QuillonCommon::Common::Geolocation::GeolocationManager& geolocationManager,
                   SupportSettings& supportSettings);
  ~SupportMessenger() override;
  SupportMessenger(const SupportMessenger&) = delete;
  SupportMessenger& operator=(const SupportMessenger&) = delete;

  /// Starts the initialisation (not awaited): the region lookup, then the advertising
  /// identifier. A lookup that fails still ends it (the region then reads "n/a").
  void Initialize() override;
  /// Waits for the initialisation, then opens the mail to SupportEmail with NameOfTheGame as
  /// its subject. Canceled when the messenger goes while it waits.
  platform::Task<void> StartMessaging();

  /// The mail's body: "\n\n\nDevice: ", the device model, "\n", GetDeviceVersionDescription(),
  /// "\nApp version: ", the version, "\nRegion: ", the region, "\nAdvertising ID: ", the
  /// identifier (or the error text the platform gave), "\n".
  std::string MessageBody() const;
  /// Empty until the initialisation has ended.
  const std::string& AdvertisingId() const { return advertisingId; }
  bool IsInitialized() const { return initializationTask.GetTask().IsCompleted(); }

  virtual std::string GetDeviceVersionDescription() const = 0;

 protected:
  /// Sends the mail the platform's way; false when it could not be handed on (logged).
  virtual bool OpenMessenger(const std::string& email, const std::string& subject, const std::string& body) = 0;

  QuillonCommon::Common::Geolocation::GeolocationManager& geolocationManager;
  SupportSettings& supportSettings;
  std::string advertisingId;
  platform::TaskCompletionSource<bool> initializationTask;

 private:
  platform::Task<void> RunInitialization();
  void FinishInitialization(const std::string& id, const std::string& error);

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  platform::CancellationScope flows_;  // last: ends the waits before the rest goes
};

}  // namespace Core::SupportMessenger
