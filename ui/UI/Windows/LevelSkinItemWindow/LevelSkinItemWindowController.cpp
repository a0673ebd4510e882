// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"

#include "foundation/Gameplay/EAudioType.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

namespace UI::Windows::LevelSkinItemWindow {

// Offers the skin worn for a trial and decides what follows. ShowWindow presents it, a get click
// requests the advertisement's reward and hands over the model's grant, and a skip gives the skin
// back; ShowNext then picks the next window. The model's trial state steers all of this, so a keep
// or a skip must end the trial before ShowNext reads it.
LevelSkinItemWindowController::LevelSkinItemWindowController(
    Ads::Service::AdsPlayableController& adsPlayableController,
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    Game::Skins::SkinPreviewController* skinPreviewController, LevelSkinItemWindowModel& model,
    IHapticService& hapticService, Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : SkinOfferWindowController(
          {adsPlayableController, gameAnalytics, profileModel, hideWindowCommandProvider, showWindowCommandProvider,
           skinPreviewController, hapticService, audioController, windowsController},
          {OFFER_NAME, kPlacement, kRewardTweenId}),
      model_(model) {}

platform::Task<void> LevelSkinItemWindowController::ShowWindow() {
  LevelSkinItemWindowView* view = BeginShowing();
  if (!view) co_return;
  // Tested before the offer is tracked, so a showing without a trial records no offer event.
  if (model_.IsEmptyData()) {
    co_await PassOn(*view);
    co_return;
  }
  TrackOffer("offer_show_popup");
  // Has to precede the preview and the view calls, which read the id and category it stores.
  model_.UpdateData();
  const LevelSkinItemWindowData& data = model_.Data();
  if (services_.skinPreviewController)
    services_.skinPreviewController->Show(data.Id, data.SkinType, kPreviewBackground);
  view->ResetForShow();
  view->UpdateData();
  services_.audioController.PlaySFX(EAudioType::AvailableItem);
  view->ShowPreview(data.SkinType);
  co_await BaseWindowController::ShowWindow();
}

void LevelSkinItemWindowController::OnGetClicked() {
  if (inRewardTimeOut || leaving_ || model_.IsEmptyData()) return;
  // The grant travels as a callback; called directly here, it would give the skin without waiting
  // for the advertisement.
  RequestReward([this] { model_.ApplyReward(); });
}

void LevelSkinItemWindowController::OnSkipClicked() {
  if (leaving_) return;
  TrackOffer("offer_skip_popup");
  PlayButtonClick();
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  // Must come before leaving: with the trial still worn, ShowNext would offer the same skin again.
  model_.RevertSkinData();
  ContinueAndForget();
}

// Gives back every worn trial, not just the one on offer, as a quitting game makes no further
// offers.
void LevelSkinItemWindowController::OnAppQuit() { model_.RevertAllSkinData(); }

platform::Task<void> LevelSkinItemWindowController::ShowNext() {
  if (!model_.IsEmptyData())  // a trial of another category is still worn: it is offered next
    co_await services_.showWindowCommandProvider.Create()->Execute<LevelSkinItemWindowController>();
  else if (model_.AllProgressUnlocked())
    co_await services_.showWindowCommandProvider.Create()->Execute(services_.windowsController.HomeWindow());
  else
    co_await services_.showWindowCommandProvider.Create()->Execute<SkinProgressWindow::SkinProgressWindowController>();
}

}  // namespace UI::Windows::LevelSkinItemWindow
