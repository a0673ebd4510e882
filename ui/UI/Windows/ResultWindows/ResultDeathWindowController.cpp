// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowController.h"

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "platform/Application.h"
#include "platform/Forget.h"
#include "platform/Tween.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowRoutes.h"

namespace UI::Windows::ResultWindows {

ResultDeathWindowController::ResultDeathWindowController(
    UserProfile::ProfileModel& profileModel, Analytics::GameAnalytics& gameAnalytics, ResultScreenWindowModel& model,
    ShowWindowCommandProvider& showWindowCommandProvider, HideWindowCommandProvider& hideWindowCommandProvider,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider, platform::SignalBus& signalBus,
    Ads::AdsPlayableController& adsPlayableController, IHapticService& hapticService,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : profileModel_(profileModel),
      gameAnalytics_(gameAnalytics),
      model_(model),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showModalWindowCommandProvider_(showModalWindowCommandProvider),
      signalBus_(signalBus),
      adsPlayableController_(adsPlayableController),
      hapticService_(hapticService),
      audioController_(audioController),
      windowsController_(windowsController) {}

ResultDeathWindowController::~ResultDeathWindowController() { platform::Tween::KillById(kRewardTweenId); }

void ResultDeathWindowController::DoInitialize() {
  ResultDeathWindowView* view = WindowView.Get();
  if (!view) return;
  subscriptions_.push_back(view->OnSettingsButtonClick.SubscribeScoped(
      [this] { platform::RunAndForget([this] { return OpenSettings(); }); }));
  subscriptions_.push_back(view->OnRewardButtonClick.SubscribeScoped([this] { ProcessReviveButtonClick(); }));
  subscriptions_.push_back(view->OnLeaveButtonClick.SubscribeScoped(
      [this] { platform::RunAndForget([this] { return ExitWithoutRevival(); }); }));
  subscriptions_.push_back(view->OnAppQuit.SubscribeScoped([this] { OnAppQuit(); }));
  // Also while the view is hidden (a hidden view hears nothing of the quit), before the last save.
  subscriptions_.push_back(platform::Application::Quitting().SubscribeScoped([this] { OnAppQuit(); }));
}

void ResultDeathWindowController::DoDispose() { subscriptions_.clear(); }

platform::Task<void> ResultDeathWindowController::ShowWindow() {
  inRewardTimeOut = false;
  leaving_ = false;
  if (auto* view = WindowView.Get()) {
    view->EnableLoadReward(false);
    view->SetLevel(model_.GlobalLevelIndex);
  }
  gameAnalytics_.TrackOfferPopupEvent("offer_show_popup", OFFER_NAME, profileModel_);
  return BaseWindowController::ShowWindow();
}

platform::Task<void> ResultDeathWindowController::HideWindow() {
  CancelRewardWait();
  return BaseWindowController::HideWindow();
}

void ResultDeathWindowController::EndRewardWait() {
  inRewardTimeOut = false;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(false);
}

void ResultDeathWindowController::CancelRewardWait() {
  ++rewardRequest_;
  platform::Tween::KillById(kRewardTweenId);
  EndRewardWait();
}

void ResultDeathWindowController::ProcessReviveButtonClick() {
  if (inRewardTimeOut || leaving_) return;
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  gameAnalytics_.TrackOfferPopupEvent("offer_accept_popup", OFFER_NAME, profileModel_);
  inRewardTimeOut = true;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(true);
  const std::uint64_t request = ++rewardRequest_;
  const std::weak_ptr<int> alive = alive_;
  auto current = [this, alive, request] { return !alive.expired() && request == rewardRequest_ && !leaving_; };
  adsPlayableController_.TryShowReward(
      kPlacement, kRewardTweenId,
      [this, current] {
        if (!current()) return;
        if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
      },
      [this, current] {
        if (!current()) return;
        ++rewardRequest_;
        EndRewardWait();
        leaving_ = true;
        platform::RunAndForget([this] { return RevivePlayer(); });
      },
      [this, current] {
        if (!current()) return;
        ++rewardRequest_;
        if (auto* view = WindowView.Get()) view->SetViewInteractable(true);
        EndRewardWait();
      },
      [this, current] {
        if (!current()) return;
        ++rewardRequest_;
        if (auto* view = WindowView.Get()) view->ShowError(kNoAdMessage);
        EndRewardWait();
      });
}

platform::Task<void> ResultDeathWindowController::RevivePlayer() {
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  signalBus_.Fire(Signals::RevivePlayerSignal{});
  signalBus_.Fire(Signals::SetTimePauseSignal{false});
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await ShowGameScreen(showWindowCommandProvider_);
}

platform::Task<void> ResultDeathWindowController::ExitWithoutRevival() {
  if (leaving_) co_return;
  leaving_ = true;
  CancelRewardWait();
  gameAnalytics_.TrackOfferPopupEvent("offer_skip_popup", OFFER_NAME, profileModel_);
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  profileModel_.ProgressData().RevertTemporarySkinData();
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  gameAnalytics_.FailLevel(model_.Attempts, model_.Eliminations + 1, profileModel_);
  if (profileModel_.CanShowInter()) {
    const bool shown = co_await adsPlayableController_.ShowInterstitial("level_fail");
    if (shown) gameAnalytics_.UaAnalytics.TryTrackAdShown();
  }
  // The view stays locked while it leaves: its next show unlocks it.
  signalBus_.Fire(Signals::SetTimePauseSignal{false});
  signalBus_.Fire(Signals::LoadLevelSignal{profileModel_.LevelIndex()});
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

platform::Task<void> ResultDeathWindowController::OpenSettings() {
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  co_await ShowSettingsModal(showModalWindowCommandProvider_);
}

void ResultDeathWindowController::OnAppQuit() { profileModel_.ProgressData().RevertTemporarySkinData(); }

}  // namespace UI::Windows::ResultWindows
