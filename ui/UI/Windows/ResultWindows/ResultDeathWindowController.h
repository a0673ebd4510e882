// SPDX-License-Identifier: MIT
// The death window, opened by the game screen when the player is struck down (the game is
// paused under it). It offers a revive for a rewarded advertisement, which resumes the same
// play, or an exit, which may show an interstitial, takes off a skin tried in the level,
// reloads the same level and returns to the main screen.
//
// One way out per show: an exit first gives up a pending advertisement wait (silently; a late
// answer of it is ignored), and once the window is leaving neither button starts anything more,
// so a revive cannot race an exit. A hide gives up the wait the same way. The advertisement
// wait and the toast run in real time, as the game stands still.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Ads/AdsPlayableController.h"
#include "foundation/Analytics/GameAnalytics.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowView.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::ResultWindows {

class ResultDeathWindowController : public Screens::Base::BaseWindowController<ResultDeathWindowView> {
 public:
  using ShowWindowCommandProvider = WindowsController::Commands::ShowWindowCommandProvider;
  using HideWindowCommandProvider = WindowsController::Commands::HideWindowCommandProvider;
  using ShowModalWindowCommandProvider = WindowsController::Commands::ShowModalWindowCommandProvider;
  using InjectCtor = platform::Ctor<UserProfile::ProfileModel&, Analytics::GameAnalytics&, ResultScreenWindowModel&,
                                    ShowWindowCommandProvider&, HideWindowCommandProvider&,
                                    ShowModalWindowCommandProvider&, platform::SignalBus&, Ads::AdsPlayableController&,
                                    IHapticService&, Game::Audio::AudioController&, WindowsController::WindowsSystem&>;

  /// The pop-up name of the window's analytics events.
  static constexpr const char* OFFER_NAME = "revive_player";
  static constexpr const char* kPlacement = "revive";
  static constexpr const char* kRewardTweenId = "RewardTimeOut_revive";
  static constexpr const char* kNoAdMessage = "NO AD AVAILABLE";

  ResultDeathWindowController(UserProfile::ProfileModel& profileModel, Analytics::GameAnalytics& gameAnalytics,
                              ResultScreenWindowModel& model, ShowWindowCommandProvider& showWindowCommandProvider,
                              HideWindowCommandProvider& hideWindowCommandProvider,
                              ShowModalWindowCommandProvider& showModalWindowCommandProvider,
                              platform::SignalBus& signalBus, Ads::AdsPlayableController& adsPlayableController,
                              IHapticService& hapticService, Game::Audio::AudioController& audioController,
                              WindowsController::WindowsSystem& windowsController);
  ~ResultDeathWindowController() override;

  platform::Task<void> ShowWindow() override;
  platform::Task<void> HideWindow() override;

  /// True while a rewarded advertisement is being waited for.
  bool InRewardTimeOut() const { return inRewardTimeOut; }

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void ProcessReviveButtonClick();
  platform::Task<void> RevivePlayer();
  platform::Task<void> ExitWithoutRevival();
  platform::Task<void> OpenSettings();
  void OnAppQuit();
  void CancelRewardWait();
  void EndRewardWait();

  UserProfile::ProfileModel& profileModel_;
  Analytics::GameAnalytics& gameAnalytics_;
  ResultScreenWindowModel& model_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowModalWindowCommandProvider& showModalWindowCommandProvider_;
  platform::SignalBus& signalBus_;
  Ads::AdsPlayableController& adsPlayableController_;
  IHapticService& hapticService_;
  Game::Audio::AudioController& audioController_;
  WindowsController::WindowsSystem& windowsController_;

  bool inRewardTimeOut = false;
  /// A revive or an exit of this show is under way.
  bool leaving_ = false;
  std::uint64_t rewardRequest_ = 0;
  std::vector<platform::ScopedSubscription> subscriptions_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace UI::Windows::ResultWindows
