// SPDX-License-Identifier: MIT
#include "ui/UI/MainScreen/MainScreenWindowController.h"

#include <chrono>
#include <exception>
#include <string>

#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "foundation/Gameplay/EAudioType.h"
#include "foundation/Signals/StartGameSignal.h"
#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/HapticPattern.h"
#include "platform/Log.h"
#include "platform/OperationCanceledException.h"
#include "ui/UI/GameScreen/GameScreenWindowController.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"
#include "ui/UI/Windows/Settings/SettingsMenuController.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"

namespace UI::MainScreen {

// Runs the main screen: a show leads either on to the level reward window or to a wait for the
// touch that starts play. StartPlay locks the view and resets the results, then a delayed flow
// swaps in the game screen and fires StartGameSignal. Settings open as a modal window, while the
// shop replaces this screen, in some cases after an interstitial. Button and view subscriptions
// last from DoInitialize to DoDispose, but those for touches end at the start of play or at the
// hide.
MainScreenWindowController::MainScreenWindowController(
    UserProfile::ProfileModel& profileModel, Analytics::GameAnalytics& gameAnalytics,
    MainScreenWindowModel& mainScreenWindowModel, ShowWindowCommandProvider& showWindowCommandProvider,
    HideWindowCommandProvider& hideWindowCommandProvider,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider, Ads::Service::AdsPlayableController& adsController,
    Game::Controllers::GameInputController& gameInputController, ResultScreenWindowModel& resultScreenWindowModel,
    platform::SignalBus& signalBus, Game::Levels::LevelsDataController& levelsDataController,
    RemoteConfig::GameRemoteConfig& gameRemoteConfig, IHapticService& hapticController,
    RateUs::IRateUsService& rateUsService, Widget::DebugWindget::DebugWidgetController& debugWidgetController,
    Game::Audio::AudioController& audioController)
    : profileModel_(profileModel),
      gameAnalytics_(gameAnalytics),
      mainScreenWindowModel_(mainScreenWindowModel),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showModalWindowCommandProvider_(showModalWindowCommandProvider),
      adsController_(adsController),
      gameInputController_(gameInputController),
      resultScreenWindowModel_(resultScreenWindowModel),
      signalBus_(signalBus),
      levelsDataController_(levelsDataController),
      gameRemoteConfig_(gameRemoteConfig),
      hapticController_(hapticController),
      rateUsService_(rateUsService),
      debugWidgetController_(debugWidgetController),
      audioController_(audioController) {}

void MainScreenWindowController::DoInitialize() {
  auto* view = WindowView.Get();
  if (!view) return;
  settingsClick_ = view->OnSettingsButtonClick.SubscribeScoped(
      [this] { platform::RunAndForget([this] { return SettingsButtonClick(); }); });
  shopClick_ =
      view->OnShopButtonClick.SubscribeScoped([this] { platform::RunAndForget([this] { return ShopButtonClick(); }); });
  viewEnabled_ = view->OnEnabled.SubscribeScoped([this] { OnViewEnabled(); });
  viewDisabled_ = view->OnDisabled.SubscribeScoped([this] { OnViewDisabled(); });
}

void MainScreenWindowController::DoDispose() {
  settingsClick_.Reset();
  shopClick_.Reset();
  viewEnabled_.Reset();
  viewDisabled_.Reset();
  UnsubscribeTouches();
  // Ends the waits before the start of play and before the rating dialog, which both use this
  // scope's token; TutorialTimer checks the same scope before it touches the view.
  flows_.Cancel();
}

// ---- Show and hide ---------------------------------------------------------------------------

platform::Task<void> MainScreenWindowController::ShowWindow() {
  auto* view = WindowView.Get();
  if (!view) return platform::CompletedTask();
  // With a reward due the method returns before SubscribeTouches, so this show gives a touch no
  // way to start play.
  if (CheckLevelReward()) {
    // The screen appears (no input lock) and then hands over to the reward window.
    platform::Task<void> show = view->Show();
    // The hand-over begins once the show is done and runs on its own, so the returned task does
    // not wait for the reward window.
    return Core::ExtendedTasks::ExtendedTasks::ContinueWithCurrentContext(
        show, [this] { platform::RunAndForget([this] { return OpenLevelRewardWindow(); }); });
  }
  view->SetLevel(profileModel_.GlobalLevelIndex());
  if (auto* tracker = view->WorldProgressTracker()) tracker->Initialize();
  SubscribeTouches();
  bool notify = false;
  // One true value is enough for the shop's mark; with no values at all it stays off.
  for (const bool needNotify : profileModel_.ProgressData().NeedNotify.Values()) notify = notify || needNotify;
  view->SetActiveShopNotify(notify);
  currentSwipeIndex_ = -1;
  // Music that is already playing is not restarted, but its volume is set either way, since the
  // game screen has volumes of its own for play and for its end.
  if (!audioController_.IsLevelMusicPlaying()) audioController_.PlayLevelMusicLoop();
  audioController_.ChangeMusicVolume(MenuMusicVolume);
  return BaseWindowController::ShowWindow();
}

platform::Task<void> MainScreenWindowController::HideWindow() {
  CancelTutorialTimer();
  if (auto* view = WindowView.Get()) view->ActiveTutorial(false);
  // Opening the shop hides this screen without a start of play, so the touches have to end here
  // too. After a start they are already gone.
  UnsubscribeTouches();
  return BaseWindowController::HideWindow();
}

platform::Task<void> MainScreenWindowController::OpenLevelRewardWindow() {
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<Windows::LevelRewardWindow::LevelRewardWindowController>();
}

// ---- Reward check ----------------------------------------------------------------------------

bool MainScreenWindowController::CheckLevelReward() {
  // The address is taken again at each show, so the rule below works on what the levels controller
  // returns at that moment.
  levelEntityData_ = &levelsDataController_.GetLevelEntityData();
  // The reward window's own rule, so that the window opens exactly when it has a row to show.
  return Windows::LevelRewardWindow::LevelRewardWindowModel::IsDue(
      profileModel_.GlobalLevelIndex(), profileModel_.ProgressData().LastLevelRewardIndex, *levelEntityData_);
}

// ---- Start of play ---------------------------------------------------------------------------

void MainScreenWindowController::SubscribeTouches() {
  // An active touchStarted_ also serves as the sign that the screen is waiting for a start, so a
  // repeated show does not subscribe twice.
  if (touchStarted_.Active()) return;
  touchStarted_ =
      gameInputController_.OnTouchStarted.SubscribeScoped([this](TouchData touch) { OnTouchStarted(touch); });
  // The end of a touch changes nothing here; the subscription is the screen's own, as the start's.
  touchFinished_ = gameInputController_.OnTouchFinished.SubscribeScoped([](TouchData) {});
}

void MainScreenWindowController::UnsubscribeTouches() {
  touchStarted_.Reset();
  touchFinished_.Reset();
  currentSwipeIndex_ = -1;
}

void MainScreenWindowController::OnTouchStarted(const TouchData& touch) {
  // Over a button, or under a modal window that covers the screen: not a start of play.
  if (touch.wasOverUI) return;
  StartPlay();
}

bool MainScreenWindowController::StartPlay() {
  // The first start ends the subscription; a second touch of the same frame finds none.
  if (!touchStarted_.Active()) return false;
  // Comes before everything else, so a call below that led back into StartPlay would be turned
  // away by the check above.
  UnsubscribeTouches();
  auto* view = WindowView.Get();
  // Locked at once, because the screen itself is hidden only after StartPlayDelaySeconds.
  if (view) view->SetViewInteractable(false);
  hapticController_.Trigger(platform::HapticPattern::MediumImpact);
  // Cleared before the game screen can show, as that screen takes its kill count from the result
  // model.
  resultScreenWindowModel_.Reset();
  gameAnalytics_.StartLevel(profileModel_, 1);
  if (view) view->PlayUIHideAnimation();
  platform::RunAndForget([this] { return StartPlayFlow(); });
  // True means that the start was accepted; the delay and the change of windows are still to come.
  return true;
}

platform::Task<void> MainScreenWindowController::StartPlayFlow() {
  // Cancelling the token during this wait ends the flow with an exception, so neither the window
  // commands nor the signal follow.
  co_await platform::DelaySeconds(StartPlayDelaySeconds, flows_.Token(), platform::Clock::Real);
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<GameScreen::GameScreenWindowController>();
  platform::Log::Info("MainScreen: the play starts");
  // Fired after the show has been awaited, so listeners start their work with the game screen's
  // show complete.
  signalBus_.Fire(Signals::StartGameSignal{});
}

// ---- Buttons ---------------------------------------------------------------------------------

platform::Task<void> MainScreenWindowController::SettingsButtonClick() {
  hapticController_.ButtonClickHaptic();
  // At level index 0 the hint stays on behind the settings window; from index 1 on it is switched
  // off.
  if (profileModel_.GlobalLevelIndex() > 0) {
    CancelTutorialTimer();
    if (auto* view = WindowView.Get()) view->ActiveTutorial(false);
  }
  audioController_.PlaySFX(EAudioType::ButtonClick);
  co_await showModalWindowCommandProvider_.Create()->Execute<Windows::Settings::SettingsMenuController>();
}

platform::Task<void> MainScreenWindowController::ShopButtonClick() {
  // One shop flow at a time: the view is locked before the interstitial is awaited, so a second
  // click meanwhile neither requests a second interstitial nor opens the shop twice.
  if (shopOpening_) co_return;
  shopOpening_ = true;
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  try {
    hapticController_.ButtonClickHaptic();
    if (profileModel_.CanShowInter()) {
      // The result decides only whether the ad is tracked; the shop opens either way.
      const bool shown = co_await adsController_.ShowInterstitial(ShopInterstitialPlacement);
      if (shown) gameAnalytics_.UaAnalytics.TryTrackAdShown();
    }
    gameAnalytics_.TrackShopOpenEvent(true, profileModel_);
    audioController_.PlaySFX(EAudioType::ButtonClick);
  } catch (...) {
    // A failure has to undo both the flag and the lock, or the shop button would stay dead. The
    // exception then goes on to whatever started the flow.
    shopOpening_ = false;
    if (auto* view = WindowView.Get()) view->SetViewInteractable(true);
    throw;
  }
  // Cleared before the window commands, so a hide or show that throws cannot leave the flag set
  // and block later clicks.
  shopOpening_ = false;
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<Windows::ShopWindow::ShopWindowController>();
}

// ---- View enabled and disabled -------------------------------------------------------------

void MainScreenWindowController::OnViewEnabled() {
  debugWidgetController_.SetIsActive(true);
  if (auto* view = WindowView.Get()) view->ActiveTutorial(true);
  // Each time the view is enabled one more rating attempt starts, with its own delay.
  platform::RunAndForget([this] { return TryShowRateUs(); });
}

void MainScreenWindowController::OnViewDisabled() { debugWidgetController_.SetIsActive(false); }

platform::Task<void> MainScreenWindowController::TryShowRateUs() {
  co_await platform::DelaySeconds(RateUsDelaySeconds, flows_.Token(), platform::Clock::Real);
  auto& progress = profileModel_.ProgressData();
  platform::Log::Info("TryShowRateUs: rateUsSuccess=={0}", progress.RateUsSuccess());
  // Read after the delay, so a success stored meanwhile by another attempt stops this one before
  // it asks for the dialog.
  if (progress.RateUsSuccess()) co_return;
  const bool success = co_await rateUsService_.TryShowNativeDialog();
  // Kept in memory; the next save of the save container writes it.
  if (success) progress.SetRateUsSuccess(true);
}

// ---- Tutorial hint ---------------------------------------------------------------------------

void MainScreenWindowController::CancelTutorialTimer() {
  // The source is empty until the first restart, and cancelling before then does nothing.
  if (tutorialCTS_) tutorialCTS_->Cancel();
}

void MainScreenWindowController::RestartTimerForTutorial() {
  CancelTutorialTimer();
  // A cancelled source stays cancelled, so each restart needs a new one.
  tutorialCTS_.emplace();
  if (auto* view = WindowView.Get()) view->ActiveTutorial(false);
  // The token is copied into the lambda, which ties this wait to its own source even after a later
  // restart replaces tutorialCTS_.
  platform::RunAndForget([this, token = tutorialCTS_->Token()] { return TutorialTimer(token); });
}

platform::Task<void> MainScreenWindowController::TutorialTimer(platform::CancellationToken token) {
  try {
    co_await platform::DelaySeconds(gameRemoteConfig_.TutorialTimer, token, platform::Clock::Real);
  } catch (const platform::OperationCanceledException& e) {
    platform::Log::Info("{}", e.what());
  }
  // The controller may be going away (its own scope cancelled the flows): touch nothing then.
  if (flows_.IsCancellationRequested()) co_return;
  if (auto* view = WindowView.Get()) view->ActiveTutorial(true);
}

}  // namespace UI::MainScreen
