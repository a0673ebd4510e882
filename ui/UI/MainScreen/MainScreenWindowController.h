// SPDX-License-Identifier: MIT
// The main screen, shown between levels. Each show first checks whether the reward of the level
// just won is still due and, if so, hands over to the level-reward window. Otherwise it shows
// the level and the progress tracker and waits for a touch outside the interface, which starts
// the play: the screen hides, the game screen opens and StartGameSignal fires. Its buttons open
// the settings (a modal window over it) and the skin shop (after an interstitial when the level
// allows one). Each time its view is enabled it asks for the store's review until one request
// has succeeded.
#pragma once

#include <optional>

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/RateUs/IRateUsService.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Controllers/GameInputController.h"
#include "platform/CancellationScope.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/MainScreen/MainScreenWindowModel.h"
#include "ui/UI/MainScreen/MainScreenWindowView.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Widget/DebugWindget/DebugWidgetController.h"
// The result model comes with the result windows; a build without them starts plays without
// resetting one.
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::MainScreen {

class MainScreenWindowController : public Screens::Base::BaseWindowController<MainScreenWindowView> {
 public:
  using ShowWindowCommandProvider = Windows::WindowsController::Commands::ShowWindowCommandProvider;
  using HideWindowCommandProvider = Windows::WindowsController::Commands::HideWindowCommandProvider;
  using ShowModalWindowCommandProvider = Windows::WindowsController::Commands::ShowModalWindowCommandProvider;
  using TouchData = Game::Controllers::GameInputController::TouchData;
  using ResultScreenWindowModel = Windows::ResultWindows::ResultScreenWindowModel;

  /// Seconds of real time between the start of play and the hide of the screen.
  static constexpr double StartPlayDelaySeconds = 0.1;
  /// Seconds of real time after the view is enabled before the review request.
  static constexpr double RateUsDelaySeconds = 0.25;
  static constexpr float MenuMusicVolume = 0.1f;
  static constexpr const char* ShopInterstitialPlacement = "shop_open";

  using InjectCtor =
      platform::Ctor<UserProfile::ProfileModel&, Analytics::GameAnalytics&, MainScreenWindowModel&,
                     ShowWindowCommandProvider&, HideWindowCommandProvider&, ShowModalWindowCommandProvider&,
                     Ads::Service::AdsPlayableController&, Game::Controllers::GameInputController&,
                     ResultScreenWindowModel&, platform::SignalBus&, Game::Levels::LevelsDataController&,
                     RemoteConfig::GameRemoteConfig&, IHapticService&, RateUs::IRateUsService&,
                     Widget::DebugWindget::DebugWidgetController&, Game::Audio::AudioController&>;
  MainScreenWindowController(UserProfile::ProfileModel& profileModel, Analytics::GameAnalytics& gameAnalytics,
                             MainScreenWindowModel& mainScreenWindowModel,
                             ShowWindowCommandProvider& showWindowCommandProvider,
                             HideWindowCommandProvider& hideWindowCommandProvider,
                             ShowModalWindowCommandProvider& showModalWindowCommandProvider,
                             Ads::Service::AdsPlayableController& adsController,
                             Game::Controllers::GameInputController& gameInputController,
                             ResultScreenWindowModel& resultScreenWindowModel, platform::SignalBus& signalBus,
                             Game::Levels::LevelsDataController& levelsDataController,
                             RemoteConfig::GameRemoteConfig& gameRemoteConfig, IHapticService& hapticController,
                             RateUs::IRateUsService& rateUsService,
                             Widget::DebugWindget::DebugWidgetController& debugWidgetController,
                             Game::Audio::AudioController& audioController);

  /// The reward check, then either the hand-over to the level-reward window or the screen with
  /// its level, tracker and touch subscription (input locked until the view has appeared).
  platform::Task<void> ShowWindow() override;
  /// Stops the hint timer, hides the hint, ends the touch subscription, hides the view.
  platform::Task<void> HideWindow() override;

  /// Whether the reward of the level just won (g = GlobalLevelIndex) is still due.
  bool CheckLevelReward();
  /// Starts the play as a touch outside the interface does, while the screen waits for one
  /// (shown, not yet started); false, and nothing happens, otherwise.
  bool StartPlay();
  /// Whether the screen waits for a touch to start the play.
  bool IsWaitingForTouch() const { return touchStarted_.Active(); }
  /// The hint timer: hides the hint, waits GameRemoteConfig::TutorialTimer seconds, shows it.
  void RestartTimerForTutorial();

  int CurrentSwipeIndex() const { return currentSwipeIndex_; }
  /// The level table read by the last reward check (null before the first).
  const DataEntities::Generated::LevelEntityData* LevelEntityData() const { return levelEntityData_; }

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void OnTouchStarted(const TouchData& touch);
  void SubscribeTouches();
  void UnsubscribeTouches();
  void OnViewEnabled();
  void OnViewDisabled();
  void CancelTutorialTimer();
  platform::Task<void> OpenLevelRewardWindow();
  platform::Task<void> StartPlayFlow();
  platform::Task<void> SettingsButtonClick();
  platform::Task<void> ShopButtonClick();
  platform::Task<void> TryShowRateUs();
  platform::Task<void> TutorialTimer(platform::CancellationToken token);

  UserProfile::ProfileModel& profileModel_;
  Analytics::GameAnalytics& gameAnalytics_;
  [[maybe_unused]] MainScreenWindowModel& mainScreenWindowModel_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowModalWindowCommandProvider& showModalWindowCommandProvider_;
  Ads::Service::AdsPlayableController& adsController_;
  Game::Controllers::GameInputController& gameInputController_;
  ResultScreenWindowModel& resultScreenWindowModel_;
  [[maybe_unused]] platform::SignalBus& signalBus_;
  Game::Levels::LevelsDataController& levelsDataController_;
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  IHapticService& hapticController_;
  RateUs::IRateUsService& rateUsService_;
  Widget::DebugWindget::DebugWidgetController& debugWidgetController_;
  Game::Audio::AudioController& audioController_;

  const DataEntities::Generated::LevelEntityData* levelEntityData_ = nullptr;
  int currentSwipeIndex_ = -1;
  /// A shop flow is running: a second click in the meantime does nothing.
  bool shopOpening_ = false;
  /// The hint timer's source; absent until that timer runs.
  std::optional<platform::CancellationTokenSource> tutorialCTS_;

  platform::ScopedSubscription touchStarted_;
  platform::ScopedSubscription touchFinished_;
  platform::ScopedSubscription settingsClick_;
  platform::ScopedSubscription shopClick_;
  platform::ScopedSubscription viewEnabled_;
  platform::ScopedSubscription viewDisabled_;
  /// The waits of the flows the screen starts and does not await end with it.
  platform::CancellationScope flows_;
};

}  // namespace UI::MainScreen
