// SPDX-License-Identifier: MIT
// The settings modal. Made by the window system on its first show; its view is the full window
// (SettingsWindowView) or the compact widget (SettingsWidgetView), as SettingsSO's UseWindow
// says when the controller is made. Opened from the game screen (WindowSettingsData.isPause
// set) it pauses the game while it shows and offers a level restart; closing it clears the flag
// and resumes. Each switch plays the click sound, stores and applies the negated flag, saves,
// and shows the data again. Every hide sends "game_settings_saved". Main thread.
#pragma once

#include "foundation/Gameplay/IHapticService.h"
#include "foundation/Gameplay/ISoundService.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/CancellationScope.h"
#include "platform/Ctor.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Screens/Base/IWindowController.h"
#include "ui/UI/Windows/Factories/WindowViewsFactory.h"
#include "ui/UI/Windows/Settings/ISettingsView.h"
#include "ui/UI/Windows/Settings/SettingsController.h"
#include "ui/UI/Windows/Settings/SettingsSO.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::Settings {

class SettingsMenuController : public Screens::Base::IWindowController {
 public:
  using InjectCtor =
      platform::Ctor<SettingsSO&, QuillonCommon::SaveSystem::DataContainer&, SettingsController&,
                     Ads::Service::AdsPlayableController&, WindowsController::Commands::ShowWindowCommandProvider&,
                     WindowsController::Commands::HideModalWindowCommandProvider&, Analytics::GameAnalytics&,
                     UserProfile::ProfileModel&, platform::SignalBus&, IHapticService&, ISoundService&>;
  SettingsMenuController(SettingsSO& settingsSO, QuillonCommon::SaveSystem::DataContainer& dataContainer,
                         SettingsController& settingsController,
                         Ads::Service::AdsPlayableController& adsPlayableController,
                         WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
                         WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider,
                         Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
                         platform::SignalBus& signalBus, IHapticService& hapticService, ISoundService& soundService);

  /// The container's injection step: the view of the configured look is made, the handlers
  /// subscribed, and the config and data shown.
  void Construct(Windows::Factories::WindowViewsFactory& windowViewsFactory);

  /// Locks the view, takes the pause flag into the config, pauses the game when opened from the
  /// game screen, shows the view and unlocks it when the show has finished.
  platform::Task<void> ShowWindow() override;
  /// "game_settings_saved" (and a save), lock, hide.
  platform::Task<void> HideWindow() override;

  ISettingsView& View() const { return *view_; }

 private:
  void UpdateViewData();
  void OnSoundsSwitch();
  void OnMusicSwitch();
  void OnHapticsSwitch();
  void OnContactUs();
  void OnPrivacyPolicy();
  platform::Task<void> Close();
  platform::Task<void> RestartLevel();

  SettingsSO& settingsSO_;
  QuillonCommon::SaveSystem::DataContainer& dataContainer_;
  SettingsController& settingsController_;
  Ads::Service::AdsPlayableController& adsPlayableController_;
  [[maybe_unused]] WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider_;
  WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider_;
  Analytics::GameAnalytics& gameAnalytics_;
  UserProfile::ProfileModel& profileModel_;
  platform::SignalBus& signalBus_;
  IHapticService& hapticService_;
  ISoundService& soundService_;

  ISettingsView* view_ = nullptr;
  platform::Ref<platform::Component> viewComponent_;
  std::vector<platform::ScopedSubscription> subscriptions_;
  bool restarting_ = false;
  platform::CancellationScope flows_;  // last: ends the flows' waits before the rest goes
};

}  // namespace UI::Windows::Settings
