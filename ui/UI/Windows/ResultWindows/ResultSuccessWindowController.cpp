// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowController.h"

#include <cmath>
#include <limits>

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowRoutes.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

namespace UI::Windows::ResultWindows {

ResultSuccessWindowController::ResultSuccessWindowController(
    UserProfile::ProfileModel& profileModel, ResultScreenWindowModel& model, Analytics::GameAnalytics& gameAnalytics,
    ShowWindowCommandProvider& showWindowCommandProvider, HideWindowCommandProvider& hideWindowCommandProvider,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider, platform::SignalBus& signalBus,
    Game::Levels::LevelsDataController& levelsDataController, Ads::AdsPlayableController& adsPlayableController,
    Animation::MoneyAnimationController& moneyAnimationController, IHapticService& hapticService,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : profileModel_(profileModel),
      model_(model),
      gameAnalytics_(gameAnalytics),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showModalWindowCommandProvider_(showModalWindowCommandProvider),
      signalBus_(signalBus),
      levelsDataController_(levelsDataController),
      adsPlayableController_(adsPlayableController),
      moneyAnimationController_(moneyAnimationController),
      hapticService_(hapticService),
      audioController_(audioController),
      windowsController_(windowsController) {}

ResultSuccessWindowController::~ResultSuccessWindowController() { platform::Tween::KillById(kRewardTweenId); }

void ResultSuccessWindowController::DoInitialize() {
  ResultSuccessWindowView* view = WindowView.Get();
  if (!view) return;
  subscriptions_.push_back(view->OnSettingsButtonClick.SubscribeScoped(
      [this] { platform::RunAndForget([this] { return OpenSettings(); }); }));
  subscriptions_.push_back(
      view->OnLeaveButtonClick.SubscribeScoped([this] { platform::RunAndForget([this] { return ClaimReward(); }); }));
  subscriptions_.push_back(view->OnRewardButtonClick.SubscribeScoped([this] { ClaimX2Reward(); }));
  subscriptions_.push_back(view->OnAppQuit.SubscribeScoped([this] { OnAppQuit(); }));
  // Also while the view is hidden (a hidden view hears nothing of the quit), before the last save.
  subscriptions_.push_back(platform::Application::Quitting().SubscribeScoped([this] { OnAppQuit(); }));
}

void ResultSuccessWindowController::DoDispose() { subscriptions_.clear(); }

std::int32_t ResultSuccessWindowController::CalculateBaseReward() {
  levelEntityData = &levelsDataController_.GetLevelEntityData();
  const auto& rows = levelEntityData->Entities();
  if (rows.empty()) {
    platform::Log::Error("The level table has no rows: the level pays no coins");
    return 0;
  }
  const auto count = static_cast<std::int64_t>(rows.size());
  const std::int64_t index = ((model_.GlobalLevelIndex % count) + count) % count;
  const std::int64_t product = static_cast<std::int64_t>(model_.Eliminations) *
                               rows[static_cast<std::size_t>(index)].Reward().MoneyPerElimination();
  const float reward = static_cast<float>(product) * model_.BonusMultiplier;
  if (!std::isfinite(reward)) {
    platform::Log::Error("The level reward is not a number (multiplier {}): the level pays no coins",
                         model_.BonusMultiplier);
    return 0;
  }
  constexpr float kMax = static_cast<float>(std::numeric_limits<std::int32_t>::max());
  constexpr float kMin = static_cast<float>(std::numeric_limits<std::int32_t>::min());
  if (reward >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (reward <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(reward));
}

platform::Task<void> ResultSuccessWindowController::ShowWindow() {
  ResultSuccessWindowView* view = WindowView.Get();
  if (!view) return BaseWindowController::ShowWindow();
  const std::int32_t base = CalculateBaseReward();
  view->Setup(model_, base);
  view->SetLevel(model_.GlobalLevelIndex);
  gameAnalytics_.CompleteLevel(model_.Attempts, base, profileModel_);
  rewardTaken_ = false;
  inRewardTimeOut = false;
  view->EnableLoadReward(false);
  return BaseWindowController::ShowWindow();
}

platform::Task<void> ResultSuccessWindowController::HideWindow() {
  CancelRewardWait();
  return BaseWindowController::HideWindow();
}

void ResultSuccessWindowController::EndRewardWait() {
  inRewardTimeOut = false;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(false);
}

void ResultSuccessWindowController::CancelRewardWait() {
  ++rewardRequest_;
  platform::Tween::KillById(kRewardTweenId);
  EndRewardWait();
}

platform::Task<void> ResultSuccessWindowController::ClaimReward() {
  if (rewardTaken_) co_return;
  rewardTaken_ = true;
  CancelRewardWait();
  hapticService_.ButtonClickHaptic();
  audioController_.PlaySFX(EAudioType::ButtonClick);
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  if (profileModel_.CanShowInter()) {
    const bool shown = co_await adsPlayableController_.ShowInterstitial("level_complete");
    if (shown) gameAnalytics_.UaAnalytics.TryTrackAdShown();
  }
  profileModel_.TryUpdateWallet("coins", CalculateBaseReward(), "none");
  co_await CloseWindow();
}

void ResultSuccessWindowController::ClaimX2Reward() {
  if (inRewardTimeOut || rewardTaken_) return;
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  inRewardTimeOut = true;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(true);
  const std::uint64_t request = ++rewardRequest_;
  const std::weak_ptr<int> alive = alive_;
  // Each answer counts only for the request still pending: one given up by a claim or a hide,
  // or one already answered, changes nothing.
  auto current = [this, alive, request] { return !alive.expired() && request == rewardRequest_; };
  adsPlayableController_.TryShowReward(
      kPlacement, kRewardTweenId,
      [this, current] {
        if (!current()) return;
        if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
      },
      [this, current] {
        if (!current()) return;
        ++rewardRequest_;
        ApplyX2Reward();
        EndRewardWait();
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

void ResultSuccessWindowController::ApplyX2Reward() {
  if (rewardTaken_) return;
  rewardTaken_ = true;
  const std::int64_t tripled = static_cast<std::int64_t>(CalculateBaseReward()) * 3;
  const auto reward = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      tripled, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  // Paid now, once: the coins that fly afterwards only show it.
  profileModel_.TryUpdateWallet("coins", reward, "none");
  StartMoneyAnimation(reward, [this] { platform::RunAndForget([this] { return CloseWindow(); }); });
}

void ResultSuccessWindowController::StartMoneyAnimation(std::int32_t reward, std::function<void()> onEnd) {
  ResultSuccessWindowView* view = WindowView.Get();
  if (!view) return;
  view->SetViewInteractable(false);
  if (platform::Transform* container = view->MoneyContainer())
    platform::Forget(moneyAnimationController_.StartCoinAnimation(
        view->MoneyAnimationInfo(), reward, {}, {}, *container, view->MoneyTemplate(), view->RoutineToken()));
  else
    platform::Log::Error("The success window has no coin container: no coins fly");
  const std::weak_ptr<int> alive = alive_;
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
  if (progress.TemporarySkinData.Overriden)
    co_await showWindowCommandProvider_.Create()->Execute<LevelSkinItemWindow::LevelSkinItemWindowController>();
  else if (progress.AllProgressionSkinUnlocked())
    co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
  else
    co_await showWindowCommandProvider_.Create()->Execute<SkinProgressWindow::SkinProgressWindowController>();
}

platform::Task<void> ResultSuccessWindowController::OpenSettings() {
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  co_await ShowSettingsModal(showModalWindowCommandProvider_);
}

void ResultSuccessWindowController::OnAppQuit() { profileModel_.ProgressData().RevertTemporarySkinData(); }

}  // namespace UI::Windows::ResultWindows
