// SPDX-License-Identifier: MIT
// The success window, opened by the game screen when the level is won. It shows the kills and
// the coins they earn, and offers two ways out: claim the coins (after an interstitial where the
// advertising rules allow one) or claim three times as many by watching a rewarded
// advertisement, with coins flying to the counter. Either way the next level is loaded and the
// window that follows depends on the skin state (a tried skin: the level skin item window;
// every progression skin owned: the main screen; otherwise the skin progress window).
//
// The reward is paid once per show: a claim first gives up a pending advertisement wait (no
// "NO AD AVAILABLE" toast then, and a late answer of that wait is ignored), and an x2 reward is
// credited at once when the advertisement has been watched, before the coins fly and the window
// closes (0.56 s, then 0.75 s of real time). A hide gives up the wait the same way. The
// advertisement wait, the toast and these delays run in real time.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/DataEntities/Generated/LevelEntityData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "platform/Ctor.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Animation/MoneyAnimationController.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowView.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowController.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::ResultWindows {

class ResultSuccessWindowController : public ResultWindowController<ResultSuccessWindowView> {
 public:
  using InjectCtor =
      platform::Ctor<UserProfile::ProfileModel&, ResultScreenWindowModel&, Analytics::GameAnalytics&,
                     ShowWindowCommandProvider&, HideWindowCommandProvider&, ShowModalWindowCommandProvider&,
                     platform::SignalBus&, Game::Levels::LevelsDataController&, Ads::Service::AdsPlayableController&,
                     Animation::MoneyAnimationController&, IHapticService&, Game::Audio::AudioController&,
                     WindowsController::WindowsSystem&>;

  static constexpr const char* kPlacement = "result_claim_x2";
  static constexpr const char* kRewardTweenId = "RewardTimeOut_result_claim_x2";
  /// Seconds of real time from a paid x2 reward to the counter's bounce, then to the close.
  static constexpr float kBounceDelay = 0.56f;
  static constexpr float kCloseDelay = 0.75f;

  ResultSuccessWindowController(
      UserProfile::ProfileModel& profileModel, ResultScreenWindowModel& model, Analytics::GameAnalytics& gameAnalytics,
      ShowWindowCommandProvider& showWindowCommandProvider, HideWindowCommandProvider& hideWindowCommandProvider,
      ShowModalWindowCommandProvider& showModalWindowCommandProvider, platform::SignalBus& signalBus,
      Game::Levels::LevelsDataController& levelsDataController,
      Ads::Service::AdsPlayableController& adsPlayableController,
      Animation::MoneyAnimationController& moneyAnimationController, IHapticService& hapticService,
      Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController);

  platform::Task<void> ShowWindow() override;

  /// The coins of the play: kills × the coins per kill of the level's row (the model's level
  /// index modulo the rows, never negative) × the bonus multiplier, truncated toward zero and
  /// held within 32 bits; 0 (logged) for a level table without rows.
  std::int32_t CalculateBaseReward();

 protected:
  /// Pays the x2 reward.
  void OnRewardWatched() override;
  /// Claims the base reward.
  platform::Task<void> Leave() override;

 private:
  void ApplyX2Reward();
  void StartMoneyAnimation(std::int32_t reward, std::function<void()> onEnd);
  platform::Task<void> CloseWindow();

  Game::Levels::LevelsDataController& levelsDataController_;
  Animation::MoneyAnimationController& moneyAnimationController_;

  DataEntities::Generated::LevelEntityData* levelEntityData = nullptr;
};

}  // namespace UI::Windows::ResultWindows
