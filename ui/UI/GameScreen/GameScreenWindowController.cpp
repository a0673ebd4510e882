// SPDX-License-Identifier: MIT
#include "ui/UI/GameScreen/GameScreenWindowController.h"

#include <algorithm>
#include <cmath>

#include "foundation/Core/ExtendedTasks/CancellationSourceRoot.h"
#include "foundation/Gameplay/EAudioType.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/HapticPattern.h"
#include "platform/Log.h"
#include "platform/OperationCanceledException.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowController.h"
#include "ui/UI/Windows/Settings/SettingsMenuController.h"

namespace UI::GameScreen {

namespace {

/// A source cancelled with the controller's flows (and with the process-wide root).
platform::CancellationTokenSource NewFlowSource(const platform::CancellationScope& flows) {
  // A separate linked source for each flow lets the banner or the level-end wait be stopped alone,
  // while cancelling flows_ still stops both.
  return platform::CancellationTokenSource::CreateLinkedTokenSource(
      {flows.Token(), Core::ExtendedTasks::CancellationSourceRoot::Token()});
}

}  // namespace

// Only stores its collaborators; the handlers are attached in DoInitialize, and from then on
// signals and view events drive the class. ShowWindow opens a play by setting outcome_ to Playing,
// and the first level finish or death moves it on, so later endings are ignored until the next
// show. Longer work runs as forgotten coroutines, with the delayed ones stopped through their
// cancellation tokens.
GameScreenWindowController::GameScreenWindowController(
    platform::SignalBus& signalBus, GameScreenWindowModel& gameScreenWindowModel,
    ShowWindowCommandProvider& showWindowCommandProvider, HideWindowCommandProvider& hideWindowCommandProvider,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider, Analytics::GameAnalytics& gameAnalytics,
    Game::Levels::LevelsDataController& levelsDataController, UserProfile::ProfileModel& profileModel,
    IHapticService& hapticController, Game::Audio::AudioController& audioController,
    Game::Vfx::RootVfxController& rootVfxController)
    : signalBus_(signalBus),
      gameScreenWindowModel_(gameScreenWindowModel),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showModalWindowCommandProvider_(showModalWindowCommandProvider),
      gameAnalytics_(gameAnalytics),
      levelsDataController_(levelsDataController),
      profileModel_(profileModel),
      hapticController_(hapticController),
      audioController_(audioController),
      rootVfxController_(rootVfxController) {}

GameScreenWindowController::~GameScreenWindowController() {
  // The handlers capture a bare this, so they are detached first; then no signal can start another
  // flow while the running ones are cancelled.
  subscriptions_.clear();
  flows_.Cancel();
}

void GameScreenWindowController::DoInitialize() {
  subscriptions_.push_back(gameScreenWindowModel_.OnKillCountUpdate.SubscribeScoped(
      [this](std::int32_t killCount) { OnKillCountUpdate(killCount); }));
  // The view's events are connected only if the view is already there, so WindowView has to be set
  // before this call for settings clicks and enables to be heard.
  if (auto* view = WindowView.Get()) {
    subscriptions_.push_back(view->OnEnabled.SubscribeScoped([this] { OnViewEnabled(); }));
    subscriptions_.push_back(view->OnSettingsClicked.SubscribeScoped([this] { OnSettingsClicked(); }));
  }
  subscriptions_.push_back(signalBus_.SubscribeScoped<Signals::LevelFinishedSignal>([this] { OnLevelFinished(); }));
  subscriptions_.push_back(signalBus_.SubscribeScoped<Signals::PlayerDeathSignal>([this] { OnPlayerDeath(); }));
  subscriptions_.push_back(signalBus_.SubscribeScoped<Signals::InGameShopSignal>(
      [this](const Signals::InGameShopSignal& signal) { OnInGameShop(signal); }));
  subscriptions_.push_back(signalBus_.SubscribeScoped<Signals::RestartLevelSignal>([this] { OnRestartLevel(); }));
  subscriptions_.push_back(signalBus_.SubscribeScoped<Signals::BossHealthUpdateSignal>(
      [this](const Signals::BossHealthUpdateSignal& signal) { OnBossHealthUpdate(signal); }));
  subscriptions_.push_back(
      signalBus_.SubscribeScoped<Signals::ShowTimingTapMinigameSignal>([this] { OnShowTimingTap(); }));
  subscriptions_.push_back(
      signalBus_.SubscribeScoped<Signals::TimingTapCompleteSignal>([this] { OnTimingTapComplete(); }));
}

// Stops the two flows that wait on a source of their own. The wider flows_ scope is left to the
// destructor.
void GameScreenWindowController::DoDispose() {
  subscriptions_.clear();
  CancelBossBanner();
  levelEndSource_.Cancel();
}

// ---- Show and hide ----------------------------------------------------------------------------

platform::Task<void> GameScreenWindowController::ShowWindow() {
  // Reset on every show, revives included; without it a revived player's next death or finish
  // would be taken for a second ending and ignored.
  outcome_ = PlayOutcome::Playing;
  if (auto* view = WindowView.Get()) {
    view->SetViewInteractable(false);
    const bool isBossFight = IsBossLevel();
    // The first show of a play counts the enemies present; a revive keeps the count.
    if (gameScreenWindowModel_.Atempts() <= 1) {
      // Has to come before SetKillCount below, which reads the kill and enemy counts from the
      // model.
      gameScreenWindowModel_.UpdateData();
      if (isBossFight) StartBossBanner();
    }
    audioController_.ChangeMusicVolume(kPlayMusicVolume);
    view->SetLevelType(isBossFight);
    // The index counts from 0 and the label from 1, so index 0 is shown as level 1. This is the
    // global index; IsBossLevel looks up its row by LevelIndex instead.
    view->SetLevel(profileModel_.GlobalLevelIndex() + 1);
    view->SetKillCount(gameScreenWindowModel_.KillCount(), gameScreenWindowModel_.NPCount());
    // Hidden on each show so that a widget left active by an earlier play does not appear;
    // OnShowTimingTap brings it back.
    if (auto* widget = view->TimingTapWidget()) widget->GetGameObject().SetActive(false);
  }
  return BaseWindowController::ShowWindow();
}

platform::Task<void> GameScreenWindowController::HideWindow() {
  // Without this, a window hidden during the banner's delay would still start the boss sound and
  // music afterwards.
  CancelBossBanner();
  return BaseWindowController::HideWindow();
}

bool GameScreenWindowController::IsBossLevel() const {
  const auto& rows = levelsDataController_.GetLevelEntityData().Entities();
  const std::int32_t index = profileModel_.LevelIndex();
  // With 10 rows the valid indexes are 0 to 9; both -1 and 10 end here, are logged and count as no
  // boss fight.
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) {
    platform::Log::Error("Game screen: level index {} is outside the level list ({} rows); a common level is shown",
                         index, rows.size());
    return false;
  }
  return rows[static_cast<std::size_t>(index)].IsBossFight();
}

// ---- Boss banner --------------------------------------------------------------------------------

void GameScreenWindowController::StartBossBanner() {
  // A show that comes while an earlier banner is still waiting replaces that wait, so the banner
  // and its music start once.
  CancelBossBanner();
  // A new source each time, because a cancelled one stays cancelled and would end the next wait at
  // once.
  bannerSource_ = NewFlowSource(flows_);
  bannerPending_ = true;
  platform::Forget(BossBannerFlow(bannerSource_.Token()));
}

void GameScreenWindowController::CancelBossBanner() {
  bannerPending_ = false;
  bannerSource_.Cancel();
}

platform::Task<void> GameScreenWindowController::BossBannerFlow(platform::CancellationToken token) {
  try {
    co_await platform::DelaySeconds(kBossBannerDelaySeconds, token, platform::Clock::Real);
  } catch (const platform::OperationCanceledException&) {
    co_return;
  }
  // Catches a cancel that arrives after the delay has run out but before the coroutine resumes,
  // when the wait no longer throws.
  if (token.IsCancellationRequested()) co_return;
  bannerPending_ = false;
  audioController_.PlaySFX(EAudioType::BossFightTitleShowing);
  // The music changes together with the banner, after the delay, so a cancelled banner leaves the
  // current music playing.
  audioController_.PlaySpecificMusic(EAudioType::BossFightLevelMusic);
  if (auto* view = WindowView.Get()) view->ShowBossFightBanner();
}

// ---- Play ---------------------------------------------------------------------------------------

void GameScreenWindowController::OnKillCountUpdate(std::int32_t killCount) {
  if (auto* view = WindowView.Get()) view->AnimatedUpdateKillCount(killCount, gameScreenWindowModel_.NPCount());
}

void GameScreenWindowController::OnViewEnabled() {
  auto* view = WindowView.Get();
  if (!view) return;
  // A revive on a boss level shows the bar at once; otherwise it waits for the first update.
  view->ShowBossHealth(gameScreenWindowModel_.Atempts() >= 2 && IsBossLevel());
}

void GameScreenWindowController::OnBossHealthUpdate(const Signals::BossHealthUpdateSignal& signal) {
  float fill = 0.f;
  // Guards the division. With 30 of 120 the fill is 0.25; health below zero gives 0 and health
  // above the maximum gives 1, so the bar never gets a value outside 0 to 1.
  if (signal.MaxHealth > 0) {
    fill = std::clamp(static_cast<float>(signal.Health) / static_cast<float>(signal.MaxHealth), 0.f, 1.f);
  } else {
    platform::Log::Warning("Boss health {}/{}: no maximum to measure it by; the bar shows empty", signal.Health,
                           signal.MaxHealth);
  }
  if (auto* view = WindowView.Get()) view->SetBossHealth(fill);
}

void GameScreenWindowController::OnShowTimingTap() {
  auto* view = WindowView.Get();
  auto* widget = view ? view->TimingTapWidget() : nullptr;
  // One test covers both a missing view and a view without the widget.
  if (!widget) {
    platform::Log::Error("Game screen: no timing-tap widget to start");
    return;
  }
  widget->GetGameObject().SetActive(true);
  widget->StartTimer();
}

void GameScreenWindowController::OnTimingTapComplete() {
  auto* view = WindowView.Get();
  if (auto* widget = view ? view->TimingTapWidget() : nullptr) widget->GetGameObject().SetActive(false);
}

void GameScreenWindowController::OnLevelFinished() {
  // The first ending wins: a finish after a death is dropped, and a repeated finish cannot restart
  // the effects and the delay.
  if (outcome_ != PlayOutcome::Playing) {
    platform::Log::Info("Game screen: the play has already ended; the level's finish is ignored");
    return;
  }
  // Changed before the flow starts, so a death raised during the victory effects or the delay
  // already finds the play over.
  outcome_ = PlayOutcome::Finished;
  CancelBossBanner();
  // Cancelled before it is replaced, since afterwards nothing here could reach a wait that still
  // holds the old token.
  levelEndSource_.Cancel();
  levelEndSource_ = NewFlowSource(flows_);
  platform::Forget(LevelFinishedFlow(levelEndSource_.Token()));
}

// Sound, haptics and effects start at once, the delay leaves time to see them, and only then do
// the windows change. Just the delay can be cancelled.
platform::Task<void> GameScreenWindowController::LevelFinishedFlow(platform::CancellationToken token) {
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  hapticController_.Trigger(platform::HapticPattern::MediumImpact);
  rootVfxController_.PlayVictoryEffect();
  audioController_.PlaySFX(EAudioType::EndLevel);
  audioController_.ChangeMusicVolume(kEndMusicVolume);
  // Without a view the delay is 0 and the flow still goes on to the success window.
  const double delay = WindowView.Get() ? WindowView.Get()->DelayAfterConfetty() : 0.0;
  try {
    co_await platform::DelaySeconds(delay, token, platform::Clock::Real);
  } catch (const platform::OperationCanceledException&) {
    co_return;
  }
  // The token is read here for the last time; cancelling has an effect only until the hide begins.
  if (token.IsCancellationRequested()) co_return;
  // The hide is awaited before the show, so the result window opens after this one has gone.
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<Windows::ResultWindows::ResultSuccessWindowController>();
}

void GameScreenWindowController::OnPlayerDeath() {
  // Covers a death in the delay after a finish: the success window still opens and no death window
  // joins it.
  if (outcome_ != PlayOutcome::Playing) {
    platform::Log::Info("Game screen: the play has already ended; the death opens no window");
    return;
  }
  outcome_ = PlayOutcome::Dead;
  CancelBossBanner();
  // Takes no token, because this flow has no delay of its own: it lowers the music and goes
  // straight to changing windows.
  platform::Forget(PlayerDeathFlow());
}

platform::Task<void> GameScreenWindowController::PlayerDeathFlow() {
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  audioController_.ChangeMusicVolume(kEndMusicVolume);
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<Windows::ResultWindows::ResultDeathWindowController>();
}

void GameScreenWindowController::OnInGameShop(const Signals::InGameShopSignal& signal) {
  // When the stop closes, the shop window closes itself.
  if (signal.Active) platform::Forget(InGameShopFlow());
}

platform::Task<void> GameScreenWindowController::InGameShopFlow() {
  // Opened as a modal with no hide first, unlike the result flows, so the game screen stays in
  // place beneath the shop.
  co_await showModalWindowCommandProvider_.Create()->Execute<Windows::InGameShopWindow::InGameShopWindowController>();
}

// Runs whatever outcome_ holds and leaves it unchanged; the next ShowWindow sets it back to
// Playing.
void GameScreenWindowController::OnRestartLevel() {
  // A level-end flow still waiting would open the success window over the main screen.
  levelEndSource_.Cancel();
  platform::Forget(RestartFlow());
}

platform::Task<void> GameScreenWindowController::RestartFlow() {
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<MainScreen::MainScreenWindowController>();
}

void GameScreenWindowController::OnSettingsClicked() { platform::Forget(SettingsFlow()); }

platform::Task<void> GameScreenWindowController::SettingsFlow() {
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticController_.ButtonClickHaptic();
  // Set before the command runs, so the flag is already true when the settings window opens.
  profileModel_.WindowSettingsData().isPause = true;
  co_await showModalWindowCommandProvider_.Create()->Execute<Windows::Settings::SettingsMenuController>();
}

}  // namespace UI::GameScreen
