// SPDX-License-Identifier: MIT
// The game screen's controller and the interface's dispatcher during play: it follows the kills,
// the boss's health and the timing tap, and moves on at the level's end (victory effect, then
// after delayAfterConfetty seconds of real time the success window), at the player's death (the
// death window at once), on the in-game shop stop (its modal window), on a restart from the
// settings window (the main screen), and on its settings button (the settings modal, with the
// game paused). Its subscriptions live as long as the controller, shown or not.
//
// A play ends once: after the level has finished, a death in the confetti delay opens no death
// window, and after a death a finished level runs nothing; each show of the game screen starts
// a new play. The boss banner waits 1 s of real time after the play's first show of a boss
// level, and is called off when the game screen hides, the level ends or the player dies.
// Main thread.
#pragma once

#include <vector>

#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/Signals/BossHealthUpdateSignal.h"
#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Vfx/RootVfxController.h"
#include "platform/CancellationScope.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/GameScreen/GameScreenWindowModel.h"
#include "ui/UI/GameScreen/GameScreenWindowView.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::GameScreen {

class GameScreenWindowController : public Screens::Base::BaseWindowController<GameScreenWindowView> {
 public:
  using ShowWindowCommandProvider = Windows::WindowsController::Commands::ShowWindowCommandProvider;
  using HideWindowCommandProvider = Windows::WindowsController::Commands::HideWindowCommandProvider;
  using ShowModalWindowCommandProvider = Windows::WindowsController::Commands::ShowModalWindowCommandProvider;
  using InjectCtor =
      platform::Ctor<platform::SignalBus&, GameScreenWindowModel&, ShowWindowCommandProvider&,
                     HideWindowCommandProvider&, ShowModalWindowCommandProvider&, Analytics::GameAnalytics&,
                     Game::Levels::LevelsDataController&, UserProfile::ProfileModel&, IHapticService&,
                     Game::Audio::AudioController&, Game::Vfx::RootVfxController&>;

  /// Music volume while the game screen shows, and after the level's end or a death.
  static constexpr float kPlayMusicVolume = 0.7f;
  static constexpr float kEndMusicVolume = 0.1f;
  /// Seconds of real time from the show to the boss banner.
  static constexpr double kBossBannerDelaySeconds = 1.0;

  GameScreenWindowController(platform::SignalBus& signalBus, GameScreenWindowModel& gameScreenWindowModel,
                             ShowWindowCommandProvider& showWindowCommandProvider,
                             HideWindowCommandProvider& hideWindowCommandProvider,
                             ShowModalWindowCommandProvider& showModalWindowCommandProvider,
                             Analytics::GameAnalytics& gameAnalytics,
                             Game::Levels::LevelsDataController& levelsDataController,
                             UserProfile::ProfileModel& profileModel, IHapticService& hapticController,
                             Game::Audio::AudioController& audioController,
                             Game::Vfx::RootVfxController& rootVfxController);
  ~GameScreenWindowController() override;

  platform::Task<void> ShowWindow() override;
  platform::Task<void> HideWindow() override;

  /// Whether the boss banner is waiting for its moment.
  bool IsBossBannerPending() const { return bannerPending_; }

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  enum class PlayOutcome { Playing, Finished, Dead };

  bool IsBossLevel() const;
  void StartBossBanner();
  void CancelBossBanner();
  platform::Task<void> BossBannerFlow(platform::CancellationToken token);

  void OnKillCountUpdate(std::int32_t killCount);
  void OnViewEnabled();
  void OnLevelFinished();
  void OnPlayerDeath();
  void OnInGameShop(const Signals::InGameShopSignal& signal);
  void OnRestartLevel();
  void OnBossHealthUpdate(const Signals::BossHealthUpdateSignal& signal);
  void OnShowTimingTap();
  void OnTimingTapComplete();
  void OnSettingsClicked();

  platform::Task<void> LevelFinishedFlow(platform::CancellationToken token);
  platform::Task<void> PlayerDeathFlow();
  platform::Task<void> InGameShopFlow();
  platform::Task<void> RestartFlow();
  platform::Task<void> SettingsFlow();

  platform::SignalBus& signalBus_;
  GameScreenWindowModel& gameScreenWindowModel_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowModalWindowCommandProvider& showModalWindowCommandProvider_;
  [[maybe_unused]] Analytics::GameAnalytics& gameAnalytics_;
  Game::Levels::LevelsDataController& levelsDataController_;
  UserProfile::ProfileModel& profileModel_;
  IHapticService& hapticController_;
  Game::Audio::AudioController& audioController_;
  Game::Vfx::RootVfxController& rootVfxController_;

  PlayOutcome outcome_ = PlayOutcome::Playing;
  bool bannerPending_ = false;
  platform::CancellationTokenSource bannerSource_;
  platform::CancellationTokenSource levelEndSource_;
  std::vector<platform::ScopedSubscription> subscriptions_;
  // Last: ends every flow of the controller first, while the rest still exists.
  platform::CancellationScope flows_;
};

}  // namespace UI::GameScreen
