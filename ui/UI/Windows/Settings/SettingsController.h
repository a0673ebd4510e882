// SPDX-License-Identifier: MIT
// Applies the sound, music and haptics switches to their services and keeps them in the saved
// SettingsData record; builds the support mail. Main thread.
#pragma once

#include <memory>
#include <string>

#include "foundation/Core/GeoLocation/GeolocationChecker.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/Gameplay/IMusicService.h"
#include "foundation/Gameplay/ISoundService.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "platform/CancellationScope.h"
#include "platform/Ctor.h"
#include "platform/IInitializable.h"
#include "platform/Task.h"
#include "ui/UI/Windows/Settings/SettingsSO.h"

namespace UI::Windows::Settings {

class SettingsController : public platform::IInitializable {
 public:
  static constexpr const char* NoAdvertisingId = "Platform doesn't support Advertising Identifiers";

  using InjectCtor = platform::Ctor<QuillonCommon::SaveSystem::DataContainer&, ISoundService&, IMusicService&,
                                    IHapticService&, Core::GeoLocation::GeolocationChecker&, SettingsSO&>;
  /// SettingsData must be registered with the container before any switch is used.
  SettingsController(QuillonCommon::SaveSystem::DataContainer& dataContainer, ISoundService& soundService,
                     IMusicService& musicService, IHapticService& hapticService,
                     Core::GeoLocation::GeolocationChecker& geolocationChecker, SettingsSO& settings);

  /// Switches sound, music and haptics off at their services, without touching the record:
  /// they stay off until LoadSettings.
  void Initialize() override;
  /// Stores the flag in the record, passes it to its service and, when shouldSave, writes every
  /// saved record.
  void SetSoundState(bool state, bool shouldSave);
  void SetMusicState(bool state, bool shouldSave);
  void SetHapticState(bool state, bool shouldSave);
  /// Applies the three stored flags without saving (the end of loading).
  void LoadSettings();

  /// Builds the support mail (device, operating system, advertising id, version, region) and
  /// opens it with Core::EmailManager::SendEmail. Canceled when the controller is destroyed while
  /// it waits for the region.
  platform::Task<void> SetContactData();
  /// The advertising identifier the platform hands over (platform::Sdk::AdvertisingId), or
  /// NoAdvertisingId when it refuses the request outright (a desktop offers none).
  platform::Task<std::string> GetADID();

 private:
  std::shared_ptr<SettingsData> Data() const;

  QuillonCommon::SaveSystem::DataContainer& dataContainer_;
  ISoundService& soundService_;
  IMusicService& musicService_;
  IHapticService& hapticService_;
  Core::GeoLocation::GeolocationChecker& geolocationChecker_;
  SettingsSO& settings_;
  platform::CancellationScope flows_;  // last: ends the mail's wait before the rest goes
};

}  // namespace UI::Windows::Settings
