// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/Settings/SettingsMenuController.h"

#include <exception>

#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "platform/Application.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/OperationCanceledException.h"
#include "platform/WithCancellation.h"
#include "ui/GDPR/GdprRoot.h"
#include "ui/UI/Windows/Settings/SettingsWidgetView.h"
#include "ui/UI/Windows/Settings/SettingsWindowView.h"

namespace UI::Windows::Settings {

// Runs the settings modal on top of either of two views, which it reaches through a common
// interface. Taps arrive as view events: a switch is inverted in the saved record through the
// settings controller and the view is then redrawn from that record, while closing and restarting
// run as tasks of their own. Construct must come before the window is shown, since it creates the
// view and subscribes to it. The pause flag in the profile links showing and closing: showing
// pauses the game when it is set, and closing clears it and resumes.
SettingsMenuController::SettingsMenuController(
    SettingsSO& settingsSO, QuillonCommon::SaveSystem::DataContainer& dataContainer,
    SettingsController& settingsController, Ads::Service::AdsPlayableController& adsPlayableController,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider,
    Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel, platform::SignalBus& signalBus,
    IHapticService& hapticService, ISoundService& soundService)
    : settingsSO_(settingsSO),
      dataContainer_(dataContainer),
      settingsController_(settingsController),
      adsPlayableController_(adsPlayableController),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideModalWindowCommandProvider_(hideModalWindowCommandProvider),
      gameAnalytics_(gameAnalytics),
      profileModel_(profileModel),
      signalBus_(signalBus),
      hapticService_(hapticService),
      soundService_(soundService) {}

void SettingsMenuController::Construct(Windows::Factories::WindowViewsFactory& windowViewsFactory) {
  if (settingsSO_.ViewConfig().UseWindow) {
    auto& view = windowViewsFactory.CreateView<SettingsWindowView>();
    // The same view is kept twice: view_ is for calling it, viewComponent_ for finding out whether
    // it still exists. Check the second before using the first in anything that can run late.
    view_ = &view;
    viewComponent_ = &view;
  } else {
    auto& view = windowViewsFactory.CreateView<SettingsWidgetView>();
    view_ = &view;
    viewComponent_ = &view;
  }
  // Main thread, the controller lives as long as the interface scene; the view's events end
  // with the view.
  auto flow = [this](platform::Task<void> (SettingsMenuController::*run)()) {
    // Wraps a member task as an event handler. Each tap starts a new run, so a flow that must not
    // overlap itself has to guard against that, as RestartLevel does.
    return [this, run] { platform::RunAndForget([this, run] { return (this->*run)(); }); };
  };
  subscriptions_.push_back(view_->CloseClick.SubscribeScoped(flow(&SettingsMenuController::Close)));
  subscriptions_.push_back(view_->ContactUsClick.SubscribeScoped([this] { OnContactUs(); }));
  subscriptions_.push_back(view_->PrivacyPolicyClick.SubscribeScoped([this] { OnPrivacyPolicy(); }));
  subscriptions_.push_back(view_->RateUsClick.SubscribeScoped([] {}));
  subscriptions_.push_back(view_->RestorePurchaseClick.SubscribeScoped([] {}));
  subscriptions_.push_back(view_->HapticsSwitch.SubscribeScoped([this] { OnHapticsSwitch(); }));
  subscriptions_.push_back(view_->MusicSwitch.SubscribeScoped([this] { OnMusicSwitch(); }));
  subscriptions_.push_back(view_->SoundsSwitch.SubscribeScoped([this] { OnSoundsSwitch(); }));
  subscriptions_.push_back(view_->RestartLevelClick.SubscribeScoped(flow(&SettingsMenuController::RestartLevel)));
  view_->UpdateConfig(settingsSO_.ViewConfig());
  // Fills in the stored switches at once, so the view does not wait for a first tap to show them.
  UpdateViewData();
}

void SettingsMenuController::UpdateViewData() {
  const auto data = dataContainer_.GetData<SettingsData>();
  view_->UpdateData(SettingsDataConfig{data->SoundEnabled(), data->MusicEnabled(), data->HapticEnabled(),
                                       platform::Application::Version()});
}

platform::Task<void> SettingsMenuController::ShowWindow() {
  if (!viewComponent_) co_return;  // the view has gone with its scene
  // Locked for the length of the show animation, and unlocked in the continuation below.
  view_->SetViewInteractable(false);
  // A reference, not a copy: the pause and privacy values set below stay in the shared settings
  // object until the next show replaces them.
  SettingsViewConfig& config = settingsSO_.ViewConfig();
  const bool isPause = profileModel_.WindowSettingsData().isPause;
  config.IsPause = isPause;
  // Privacy settings exist once the consent dialog has been shown (never in this build, which
  // registers no consent controller).
  const auto gdpr = GDPR::GdprRoot::GdprInstance();
  config.ShowPrivacySettings = gdpr && gdpr->DialogShown();
  view_->UpdateConfig(config);
  // Fired before the animation starts, so the game is already paused while the modal appears.
  if (isPause) signalBus_.Fire(Signals::SetTimePauseSignal{.IsPaused = true});
  // The view can be destroyed during the animation, so the continuation tests this reference
  // before touching view_.
  platform::Ref<platform::Component> viewRef = viewComponent_;
  co_await Core::ExtendedTasks::ExtendedTasks::ContinueWithCurrentContext(view_->Show(), [this, viewRef] {
    if (viewRef) view_->SetViewInteractable(true);
  });
}

platform::Task<void> SettingsMenuController::HideWindow() {
  // Comes before the check for the view, so the settings are reported even when there is nothing
  // left to hide.
  gameAnalytics_.OnTrackGameSettings();
  if (!viewComponent_) return platform::CompletedTask();
  view_->SetViewInteractable(false);
  return view_->Hide();
}

void SettingsMenuController::OnSoundsSwitch() {
  // The click is requested before the switch changes, so the service handles it under the old
  // sound setting.
  soundService_.Play(EAudioType::ButtonClick);
  // The new state comes from the record, not from the view: a stored true becomes
  // SetSoundState(false, true), which also saves.
  settingsController_.SetSoundState(!dataContainer_.GetData<SettingsData>()->SoundEnabled(), true);
  // Redrawing raises no switch events, so this cannot set off another toggle.
  UpdateViewData();
}

void SettingsMenuController::OnMusicSwitch() {
  soundService_.Play(EAudioType::ButtonClick);
  settingsController_.SetMusicState(!dataContainer_.GetData<SettingsData>()->MusicEnabled(), true);
  UpdateViewData();
}

void SettingsMenuController::OnHapticsSwitch() {
  soundService_.Play(EAudioType::ButtonClick);
  settingsController_.SetHapticState(!dataContainer_.GetData<SettingsData>()->HapticEnabled(), true);
  UpdateViewData();
}

void SettingsMenuController::OnContactUs() {
  soundService_.Play(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  // Not awaited: the mail may wait for the region and the advertising identifier while the modal
  // stays in use.
  platform::Forget(settingsController_.SetContactData());
}

void SettingsMenuController::OnPrivacyPolicy() {
  GDPR::GdprRoot* root = GDPR::GdprRoot::Instance();
  if (!root) {
    platform::Log::Warning("Settings: there is no consent host to open the privacy settings");
    return;
  }
  root->ShowPrivacySettings();
}

platform::Task<void> SettingsMenuController::Close() {
  soundService_.Play(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  auto& windowSettings = profileModel_.WindowSettingsData();
  // Resumes only if the modal was opened with a pause. Clearing the flag before the signal means a
  // second Close does not resume again.
  if (windowSettings.isPause) {
    windowSettings.isPause = false;
    signalBus_.Fire(Signals::SetTimePauseSignal{.IsPaused = false});
  }
  co_await hideModalWindowCommandProvider_.Create()->Execute();
}

platform::Task<void> SettingsMenuController::RestartLevel() {
  // One restart at a time: a second tap while the interstitial shows would load the level and
  // close the modal twice (the second close would take down whatever modal lies below).
  if (restarting_) co_return;
  restarting_ = true;
  // Clears the flag on every way out, including the early return on cancellation and an exception,
  // so a later tap can restart again.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{restarting_};
  bool shown = false;
  try {
    shown =
        co_await platform::WithCancellation(adsPlayableController_.ShowInterstitial("level_restart"), flows_.Token());
  } catch (const platform::OperationCanceledException&) {
    co_return;  // the interface scene is going
  } catch (const std::exception& e) {
    // An advertisement that fails does not cost the player the restart: shown stays false, so no
    // view is tracked and the steps below still run.
    platform::Log::Error("Settings: the restart's interstitial failed: {}; the restart goes on", e.what());
  }
  if (shown) gameAnalytics_.UaAnalytics.TryTrackAdShown();
  soundService_.Play(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  // Loads the level index the profile holds now, read after the interstitial has ended.
  signalBus_.Fire(Signals::LoadLevelSignal{.LevelIndex = profileModel_.LevelIndex()});
  // A skin tried on for the level is taken off before the restart is announced.
  profileModel_.ProgressData().RevertTemporarySkinData();
  // Started without waiting, so the restart signal below does not depend on the modal having
  // finished hiding. Close also lifts the pause if there was one.
  platform::RunAndForget([this] { return Close(); });
  signalBus_.Fire(Signals::RestartLevelSignal{});
}

}  // namespace UI::Windows::Settings
