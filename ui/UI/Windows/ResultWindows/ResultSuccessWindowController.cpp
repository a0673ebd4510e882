// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Signals/LoadLevelSignal.h"
#include "platform/Clock.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

namespace UI::Windows::ResultWindows {

// Works out what a won level pays, pays it once and moves on to the next window. ShowWindow fills
// the view with the base reward; then either Leave pays that amount or a watched advertisement
// pays three times it through ApplyX2Reward. Both pass TakeWayOut before paying and end in
// CloseWindow, the second after the coin animation's delays. The reward is recalculated from the
// shared model each time, so the amount shown and the amount paid agree only while the model stays
// unchanged.
ResultSuccessWindowController::ResultSuccessWindowController(
    UserProfile::ProfileModel& profileModel, ResultScreenWindowModel& model, Analytics::GameAnalytics& gameAnalytics,
    ShowWindowCommandProvider& showWindowCommandProvider, HideWindowCommandProvider& hideWindowCommandProvider,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider, platform::SignalBus& signalBus,
    Game::Levels::LevelsDataController& levelsDataController,
    Ads::Service::AdsPlayableController& adsPlayableController,
    Animation::MoneyAnimationController& moneyAnimationController, IHapticService& hapticService,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : ResultWindowController({profileModel, gameAnalytics, model, showWindowCommandProvider, hideWindowCommandProvider,
                              showModalWindowCommandProvider, signalBus, adsPlayableController, hapticService,
                              audioController, windowsController},
                             kPlacement, kRewardTweenId),
      levelsDataController_(levelsDataController),
      moneyAnimationController_(moneyAnimationController) {}

std::int32_t ResultSuccessWindowController::CalculateBaseReward() {
  levelEntityData = &levelsDataController_.GetLevelEntityData();
  const auto& rows = levelEntityData->Entities();
  // Must come before the modulo below, which would otherwise divide by zero.
  if (rows.empty()) {
    platform::Log::Error("The level table has no rows: the level pays no coins");
    return 0;
  }
  const auto count = static_cast<std::int64_t>(rows.size());
  // Levels past the table's end wrap round to its start. The second modulo handles negative
  // indices, as C++ keeps the sign of the dividend: with 10 rows, 13 gives 3, and -1 gives -1,
  // then 9.
  const std::int64_t index = ((model_.GlobalLevelIndex % count) + count) % count;
  // Widened to 64 bits before multiplying, so a large kill count cannot overflow a 32-bit product.
  const std::int64_t product = static_cast<std::int64_t>(model_.Eliminations) *
                               rows[static_cast<std::size_t>(index)].Reward().MoneyPerElimination();
  const float reward = static_cast<float>(product) * model_.BonusMultiplier;
  // An infinite or NaN multiplier ends here, because converting such a float to an integer is
  // undefined.
  if (!std::isfinite(reward)) {
    platform::Log::Error("The level reward is not a number (multiplier {}): the level pays no coins",
                         model_.BonusMultiplier);
    return 0;
  }
  // As a float, the 32-bit maximum rounds up to 2147483648, which no longer fits the integer. The
  // comparison therefore includes equality, and only values below it reach the cast.
  constexpr float kMax = static_cast<float>(std::numeric_limits<std::int32_t>::max());
  constexpr float kMin = static_cast<float>(std::numeric_limits<std::int32_t>::min());
  if (reward >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (reward <= kMin) return std::numeric_limits<std::int32_t>::min();
  // For example, 7 kills at 5 coins with a multiplier of 1.5 make 52.5, which pays 52.
  return static_cast<std::int32_t>(std::trunc(reward));
}

platform::Task<void> ResultSuccessWindowController::ShowWindow() {
  ResultSuccessWindowView* view = WindowView.Get();
  if (!view) return ResultWindowController::ShowWindow();
  const std::int32_t base = CalculateBaseReward();
  view->Setup(model_, base);
  // Reports the base amount at opening, before the player has chosen whether to triple it.
  gameAnalytics_.CompleteLevel(model_.Attempts, base, profileModel_);
  ResetForShow();
  return ResultWindowController::ShowWindow();
}

platform::Task<void> ResultSuccessWindowController::Leave() {
  // Taken before the first suspension, so a second tap or a late advertisement answer during the
  // interstitial cannot pay again.
  if (!TakeWayOut()) co_return;
  CancelRewardWait();
  PlayButtonClick();
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  co_await ShowInterstitialIfAllowed("level_complete");
  // Credited only after the interstitial has finished, and before CloseWindow loads the next
  // level.
  profileModel_.TryUpdateWallet("coins", CalculateBaseReward(), "none");
  co_await CloseWindow();
}

void ResultSuccessWindowController::OnRewardWatched() {
  ApplyX2Reward();
  EndRewardWait();
}

void ResultSuccessWindowController::ApplyX2Reward() {
  if (!TakeWayOut()) return;
  // Despite the name, the factor is 3. The product is made in 64 bits and then clamped: a base of
  // 1,000,000,000 would give 3,000,000,000 and pays 2,147,483,647.
  const std::int64_t tripled = static_cast<std::int64_t>(CalculateBaseReward()) * 3;
  const auto reward = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      tripled, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  // Paid now, once: the coins that fly afterwards only show it.
  profileModel_.TryUpdateWallet("coins", reward, "none");
  // The window closes from the sequence's completion, not from the coins' arrival, so it also
  // closes when no coins can fly.
  StartMoneyAnimation(reward, [this] { platform::RunAndForget([this] { return CloseWindow(); }); });
}

void ResultSuccessWindowController::StartMoneyAnimation(std::int32_t reward, std::function<void()> onEnd) {
  ResultSuccessWindowView* view = WindowView.Get();
  if (!view) return;
  view->SetViewInteractable(false);
  // The flight is tied to the view's routine token, so disabling the view cancels it; the reward
  // is already in the wallet by then.
  if (platform::Transform* container = view->MoneyContainer())
    platform::Forget(moneyAnimationController_.StartCoinAnimation(
        view->MoneyAnimationInfo(), reward, {}, {}, *container, view->MoneyTemplate(), view->RoutineToken()));
  else
    platform::Log::Error("The success window has no coin container: no coins fly");
  // The sequence can outlast this controller, so its callbacks check this weak reference before
  // they touch any member.
  const std::weak_ptr<int> alive = alive_;
  // The delays add up: the counter bounces at 0.56 s and the window closes at 1.31 s, on the real
  // clock and so regardless of game time scale.
  platform::Sequence::Create()
      .AppendInterval(kBounceDelay)
      .AppendCallback([this, alive] {
        if (!alive.expired()) moneyAnimationController_.BounceCounter();
      })
      .AppendInterval(kCloseDelay)
      .SetUpdate(platform::Clock::Real)
      .OnComplete([alive, onEnd = std::move(onEnd)] {
        if (!alive.expired() && onEnd) onEnd();
      });
}

platform::Task<void> ResultSuccessWindowController::CloseWindow() {
  signalBus_.Fire(Signals::LoadLevelSignal{profileModel_.LevelIndex()});
  co_await hideWindowCommandProvider_.Create()->Execute();
  auto& progress = profileModel_.ProgressData();
  // A tried skin takes precedence, even when every progression skin is already unlocked.
  if (progress.TemporarySkinData.Overriden)
    co_await showWindowCommandProvider_.Create()->Execute<LevelSkinItemWindow::LevelSkinItemWindowController>();
  else if (progress.AllProgressionSkinUnlocked())
    co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
  else
    co_await showWindowCommandProvider_.Create()->Execute<SkinProgressWindow::SkinProgressWindowController>();
}

}  // namespace UI::Windows::ResultWindows
