// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/Settings/SettingsController.h"

#include "foundation/Core/EmailManager.h"
#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "platform/Application.h"
#include "platform/Sdk.h"
#include "platform/TaskCompletionSource.h"
#include "platform/WithCancellation.h"

namespace UI::Windows::Settings {

// Keeps three things in step for each switch: the stored flag, the service that obeys it and, on
// request, the save. The services start switched off, and LoadSettings later brings them in line
// with the record, so the record must be loaded by then. The support mail is a separate flow that
// gathers its parts one after another and stops if the controller is destroyed while it waits.
SettingsController::SettingsController(QuillonCommon::SaveSystem::DataContainer& dataContainer,
                                       ISoundService& soundService, IMusicService& musicService,
                                       IHapticService& hapticService,
                                       Core::GeoLocation::GeolocationChecker& geolocationChecker, SettingsSO& settings)
    : dataContainer_(dataContainer),
      soundService_(soundService),
      musicService_(musicService),
      hapticService_(hapticService),
      geolocationChecker_(geolocationChecker),
      settings_(settings) {}

std::shared_ptr<SettingsData> SettingsController::Data() const { return dataContainer_.GetData<SettingsData>(); }

void SettingsController::Initialize() {
  // Calls the services directly, because going through SetSoundState and its siblings would
  // overwrite the stored flags with false before LoadSettings reads them.
  soundService_.SetState(false);
  musicService_.SetState(false);
  hapticService_.SetState(false);
}

void SettingsController::SetSoundState(bool state, bool shouldSave) {
  Data()->SetSoundEnabled(state);
  soundService_.SetState(state);
  // Saving comes after the record has changed, so the new value is the one written.
  if (shouldSave) QuillonCommon::SaveSystem::TrySave(dataContainer_, "the sound switch");
}

void SettingsController::SetMusicState(bool state, bool shouldSave) {
  Data()->SetMusicEnabled(state);
  musicService_.SetState(state);
  if (shouldSave) QuillonCommon::SaveSystem::TrySave(dataContainer_, "the music switch");
}

void SettingsController::SetHapticState(bool state, bool shouldSave) {
  Data()->SetHapticEnabled(state);
  hapticService_.SetState(state);
  if (shouldSave) QuillonCommon::SaveSystem::TrySave(dataContainer_, "the haptics switch");
}

void SettingsController::LoadSettings() {
  const auto data = Data();
  // The setters write back the value just read, which leaves the record as it was. Passing false
  // avoids three needless saves.
  SetSoundState(data->SoundEnabled(), false);
  SetMusicState(data->MusicEnabled(), false);
  SetHapticState(data->HapticEnabled(), false);
}

platform::Task<std::string> SettingsController::GetADID() {
  platform::TaskCompletionSource<std::string> answer;
  // The task is taken before the request starts, so an answer that arrives during the call itself
  // still reaches the caller.
  auto task = answer.GetTask();
  // The identifier as the platform hands it over, also when empty; its tracking flag and error
  // text are not used here.
  const bool asked = platform::Sdk::AdvertisingId().RequestAdvertisingIdentifierAsync(
      [answer](const std::string& advertisingId, bool, const std::string&) mutable {
        // The callback owns its own copy of the completion source, so it can answer after this
        // method has returned.
        answer.TrySetResult(advertisingId);
      });
  // A refused request gets its answer here, since waiting for the callback could leave the mail
  // pending forever. The mail then carries this text in place of an identifier.
  if (!asked) answer.TrySetResult(NoAdvertisingId);
  return task;
}

platform::Task<void> SettingsController::SetContactData() {
  // The address, product name and versions are copied into locals before the first wait, so the
  // mail can be put together from them afterwards.
  const std::string address = settings_.ContactUsEmail();
  const std::string subject = platform::Application::ProductName();
  // The engine reports no device model on this platform.
  const std::string deviceModel = "n/a";
  const std::string operatingSystem = platform::Application::OperatingSystem();
  const std::string version = platform::Application::Version();
  // Ends here, Canceled, when the controller goes while it waits: nothing below touches it then.
  const Core::GeoLocation::GeoData region =
      co_await platform::WithCancellation(geolocationChecker_.GetData(), flows_.Token());
  // Asked for only once the region is known, so the two waits add up. This one also ends when the
  // controller goes.
  const std::string advertisingId = co_await platform::WithCancellation(GetADID(), flows_.Token());
  const std::string body = "\n\n\nDevice: " + deviceModel + "\nAndroid version: " + operatingSystem +
                           "\nAdvertising ID: " + advertisingId + "\nApp version: " + version +
                           "\nRegion: " + region.countryCode + "\n";
  Core::EmailManager::SendEmail(address, subject, body);
}

}  // namespace UI::Windows::Settings
