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

#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "platform/Ctor.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowView.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowController.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::ResultWindows {

class ResultDeathWindowController : public ResultWindowController<ResultDeathWindowView> {
 public:
  using InjectCtor =
      platform::Ctor<UserProfile::ProfileModel&, Analytics::GameAnalytics&, ResultScreenWindowModel&,
                     ShowWindowCommandProvider&, HideWindowCommandProvider&, ShowModalWindowCommandProvider&,
                     platform::SignalBus&, Ads::Service::AdsPlayableController&, IHapticService&,
                     Game::Audio::AudioController&, WindowsController::WindowsSystem&>;

  /// The pop-up name of the window's analytics events.
  static constexpr const char* OFFER_NAME = "revive_player";
  static constexpr const char* kPlacement = "revive";
  static constexpr const char* kRewardTweenId = "RewardTimeOut_revive";

  ResultDeathWindowController(UserProfile::ProfileModel& profileModel, Analytics::GameAnalytics& gameAnalytics,
                              ResultScreenWindowModel& model, ShowWindowCommandProvider& showWindowCommandProvider,
                              HideWindowCommandProvider& hideWindowCommandProvider,
                              ShowModalWindowCommandProvider& showModalWindowCommandProvider,
                              platform::SignalBus& signalBus,
                              Ads::Service::AdsPlayableController& adsPlayableController, IHapticService& hapticService,
                              Game::Audio::AudioController& audioController,
                              WindowsController::WindowsSystem& windowsController);

  platform::Task<void> ShowWindow() override;

 protected:
  void OnRewardRequested() override;
  /// Revives: the play goes on.
  void OnRewardWatched() override;
  /// Exits without a revive.
  platform::Task<void> Leave() override;

 private:
  platform::Task<void> RevivePlayer();
};

}  // namespace UI::Windows::ResultWindows
