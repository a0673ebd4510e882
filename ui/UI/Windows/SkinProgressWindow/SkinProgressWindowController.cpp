// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

#include "foundation/Gameplay/EAudioType.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace UI::Windows::SkinProgressWindow {

SkinProgressWindowController::SkinProgressWindowController(
    SkinProgressWindowModel& model, Ads::Service::AdsPlayableController& adsPlayableController,
    Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    Game::Skins::SkinPreviewController* skinPreviewController, IHapticService& hapticService,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : model_(model),
      adsPlayableController_(adsPlayableController),
      gameAnalytics_(gameAnalytics),
      profileModel_(profileModel),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      skinPreviewController_(skinPreviewController),
      hapticService_(hapticService),
      audioController_(audioController),
      windowsController_(windowsController) {}

SkinProgressWindowController::~SkinProgressWindowController() { platform::Tween::KillById(kRewardTweenId); }

void SkinProgressWindowController::DoInitialize() {
  SkinProgressWindowView* view = WindowView.Get();
  if (view) {
    subscriptions_.push_back(view->AdsButtonClick.SubscribeScoped([this] { OnGetClicked(); }));
    subscriptions_.push_back(view->ContinueClick.SubscribeScoped([this] { OnContinueClicked(); }));
    subscriptions_.push_back(view->SkipBtnClick.SubscribeScoped([this] { OnSkipClicked(); }));
    subscriptions_.push_back(view->OnAppQuit.SubscribeScoped([this] { OnAppQuit(); }));
  }
  BaseWindowController::DoInitialize();
}

void SkinProgressWindowController::DoDispose() {
  subscriptions_.clear();
  BaseWindowController::DoDispose();
}

platform::Task<void> SkinProgressWindowController::ShowWindow() {
  SkinProgressWindowView* view = WindowView.Get();
  if (!view) co_return;
  view->SetViewInteractable(false);
  accumulated = false;
  equippedSkin = false;
  leaving_ = false;
  model_.UpdateData();
  inRewardTimeOut = false;
  view->EnableLoadReward(false);

  skinData = model_.GetCurrentSkinProgressData();
  if (model_.AllSkinsUnlocked() || skinData.Id.empty()) {
    if (!model_.AllSkinsUnlocked())
      platform::Log::Error("The progression skin '{}' has no row in its skin table: the skin progress window passes on",
                           profileModel_.ProgressData().CurrentProgressionSkinId);
    // Shown locked, and left at once (on the next frame, once the window system has it on top).
    co_await view->Show();
    const std::weak_ptr<int> alive = alive_;
    platform::RunAndForget([this, alive]() -> platform::Task<void> {
      co_await platform::NextFrame();
      if (!alive.expired()) co_await Continue();
    });
    co_return;
  }

  const float percent = skinData.Percent;
  const float step = SkinProgressWindowModel::StepFor(percent, skinData.levelsCountForFull);
  model_.AddProgressPercent(step);
  float end = step + percent;
  accumulated = end >= 1.f;
  if (accumulated) {
    gameAnalytics_.TrackOfferPopupEvent("offer_show_popup", OFFER_NAME, profileModel_);
    end = 1.f;
  }
  audioController_.PlaySFX(EAudioType::FillingSkinProgress);
  const std::weak_ptr<int> alive = alive_;
  view->UpdateInfoProgressAnimated(
      percent, end, kFillSeconds,
      [this, alive] {
        if (!alive.expired()) OnProgressUpdated();
      },
      skinData.Type);
  co_await BaseWindowController::ShowWindow();
}

platform::Task<void> SkinProgressWindowController::HideWindow() {
  ++rewardRequest_;
  platform::Tween::KillById(kRewardTweenId);
  inRewardTimeOut = false;
  return BaseWindowController::HideWindow();
}

void SkinProgressWindowController::OnProgressUpdated() {
  if (!accumulated) return;
  audioController_.PlaySFX(EAudioType::AvailableItem);
  if (skinPreviewController_) skinPreviewController_->Show(skinData.Id, skinData.Type, kPreviewBackground);
  if (auto* view = WindowView.Get()) view->ShowPreview(skinData.Type);
}

void SkinProgressWindowController::PlayButtonClick() {
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
}

void SkinProgressWindowController::EndRewardWait() {
  inRewardTimeOut = false;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(false);
}

void SkinProgressWindowController::OnGetClicked() {
  if (inRewardTimeOut || leaving_ || !accumulated || equippedSkin) return;
  PlayButtonClick();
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
        if (auto* view = WindowView.Get()) view->SuccessAdsClicked();
        UnlockAndSelectSkin();
        if (auto* view = WindowView.Get()) view->SetViewInteractable(true);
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

void SkinProgressWindowController::UnlockAndSelectSkin() {
  if (auto* view = WindowView.Get()) view->ShowConfety();
  model_.TryUnlockAndEquipCurrentProgressSkin();
  equippedSkin = true;
}

void SkinProgressWindowController::OnSkipClicked() {
  if (leaving_) return;
  gameAnalytics_.TrackOfferPopupEvent("offer_skip_popup", OFFER_NAME, profileModel_);
  audioController_.PlaySFX(EAudioType::ButtonClick);
  if (accumulated && !equippedSkin) model_.ResetCurrentProgressIdAndGetNext();
  hapticService_.ButtonClickHaptic();
  ContinueAndForget();
}

void SkinProgressWindowController::OnContinueClicked() {
  if (leaving_) return;
  PlayButtonClick();
  ContinueAndForget();
}

void SkinProgressWindowController::OnAppQuit() {
  if (accumulated && !equippedSkin && !leaving_) model_.ResetCurrentProgressIdAndGetNext();
}

void SkinProgressWindowController::ContinueAndForget() {
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  platform::RunAndForget([this] { return Continue(); });
}

platform::Task<void> SkinProgressWindowController::Continue() {
  if (leaving_) co_return;
  leaving_ = true;
  // A request still waiting is given up: it must not claim after the window has gone.
  ++rewardRequest_;
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (skinPreviewController_) skinPreviewController_->Hide();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

}  // namespace UI::Windows::SkinProgressWindow
