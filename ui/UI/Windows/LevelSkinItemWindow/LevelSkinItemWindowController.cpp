// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"

#include "foundation/Gameplay/EAudioType.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Tween.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

namespace UI::Windows::LevelSkinItemWindow {

LevelSkinItemWindowController::LevelSkinItemWindowController(
    Ads::Service::AdsPlayableController& adsPlayableController,
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    Game::Skins::SkinPreviewController* skinPreviewController, LevelSkinItemWindowModel& model,
    IHapticService& hapticService, Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : adsPlayableController_(adsPlayableController),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      skinPreviewController_(skinPreviewController),
      model_(model),
      hapticService_(hapticService),
      gameAnalytics_(gameAnalytics),
      profileModel_(profileModel),
      audioController_(audioController),
      windowsController_(windowsController) {}

LevelSkinItemWindowController::~LevelSkinItemWindowController() { platform::Tween::KillById(kRewardTweenId); }

void LevelSkinItemWindowController::DoInitialize() {
  if (LevelSkinItemWindowView* view = WindowView.Get()) {
    subscriptions_.push_back(view->AdsButtonClick.SubscribeScoped([this] { OnGetClicked(); }));
    subscriptions_.push_back(view->SkipBtnClick.SubscribeScoped([this] { OnSkipClicked(); }));
    subscriptions_.push_back(view->OnAppQuit.SubscribeScoped([this] { AppQuit(); }));
    subscriptions_.push_back(view->ContinueClick.SubscribeScoped([this] { OnContinueClicked(); }));
  }
  BaseWindowController::DoInitialize();
}

void LevelSkinItemWindowController::DoDispose() {
  subscriptions_.clear();
  BaseWindowController::DoDispose();
}

platform::Task<void> LevelSkinItemWindowController::ShowWindow() {
  LevelSkinItemWindowView* view = WindowView.Get();
  if (!view) co_return;
  view->SetViewInteractable(false);
  inRewardTimeOut = false;
  leaving_ = false;
  view->EnableLoadReward(false);
  if (model_.IsEmptyData()) {
    // Shown locked, and left at once (on the next frame, once the window system has it on top).
    co_await view->Show();
    const std::weak_ptr<int> alive = alive_;
    platform::RunAndForget([this, alive]() -> platform::Task<void> {
      co_await platform::NextFrame();
      if (!alive.expired()) co_await Continue();
    });
    co_return;
  }
  gameAnalytics_.TrackOfferPopupEvent("offer_show_popup", OFFER_NAME, profileModel_);
  model_.UpdateData();
  const LevelSkinItemWindowData& data = model_.Data();
  if (skinPreviewController_) skinPreviewController_->Show(data.Id, data.SkinType, kPreviewBackground);
  view->ResetForShow();
  view->UpdateData();
  audioController_.PlaySFX(EAudioType::AvailableItem);
  view->ShowPreview(data.SkinType);
  co_await BaseWindowController::ShowWindow();
}

platform::Task<void> LevelSkinItemWindowController::HideWindow() {
  ++rewardRequest_;
  platform::Tween::KillById(kRewardTweenId);
  inRewardTimeOut = false;
  return BaseWindowController::HideWindow();
}

void LevelSkinItemWindowController::PlayButtonClick() {
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
}

void LevelSkinItemWindowController::EndRewardWait() {
  inRewardTimeOut = false;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(false);
}

void LevelSkinItemWindowController::OnGetClicked() {
  if (inRewardTimeOut || leaving_ || model_.IsEmptyData()) return;
  PlayButtonClick();
  inRewardTimeOut = true;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(true);
  gameAnalytics_.TrackOfferPopupEvent("offer_accept_popup", OFFER_NAME, profileModel_);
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

void LevelSkinItemWindowController::UnlockAndSelectSkin() {
  if (auto* view = WindowView.Get()) view->ShowConfety();
  model_.ApplyReward();
}

void LevelSkinItemWindowController::OnSkipClicked() {
  if (leaving_) return;
  gameAnalytics_.TrackOfferPopupEvent("offer_skip_popup", OFFER_NAME, profileModel_);
  PlayButtonClick();
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  model_.RevertSkinData();
  ContinueAndForget();
}

void LevelSkinItemWindowController::OnContinueClicked() {
  if (leaving_) return;
  PlayButtonClick();
  ContinueAndForget();
}

void LevelSkinItemWindowController::AppQuit() { model_.RevertAllSkinData(); }

void LevelSkinItemWindowController::ContinueAndForget() {
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  platform::RunAndForget([this] { return Continue(); });
}

platform::Task<void> LevelSkinItemWindowController::Continue() {
  if (leaving_) co_return;
  leaving_ = true;
  ++rewardRequest_;
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (skinPreviewController_) skinPreviewController_->Hide();
  if (!model_.IsEmptyData())  // a trial of another category is still worn: it is offered next
    co_await showWindowCommandProvider_.Create()->Execute<LevelSkinItemWindowController>();
  else if (model_.AllProgressUnlocked())
    co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
  else
    co_await showWindowCommandProvider_.Create()->Execute<SkinProgressWindow::SkinProgressWindowController>();
}

}  // namespace UI::Windows::LevelSkinItemWindow
