// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

#include "foundation/Gameplay/EAudioType.h"
#include "platform/Log.h"

namespace UI::Windows::SkinProgressWindow {

// Runs one showing from the won level's step to the way out. ShowWindow prepares the model, stores
// the step and starts the fill, whose end calls OnProgressUpdated to present a filled skin. From
// there a watched advertisement leads to UnlockAndSelectSkin, and a skip or a quit to the model's
// reset. The flags accumulated and equippedSkin tie these paths together: the first opens the
// offer, the second closes it after a claim.
SkinProgressWindowController::SkinProgressWindowController(
    SkinProgressWindowModel& model, Ads::Service::AdsPlayableController& adsPlayableController,
    Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
    WindowsController::Commands::HideWindowCommandProvider& hideWindowCommandProvider,
    WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    Game::Skins::SkinPreviewController* skinPreviewController, IHapticService& hapticService,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : SkinOfferWindowController(
          {adsPlayableController, gameAnalytics, profileModel, hideWindowCommandProvider, showWindowCommandProvider,
           skinPreviewController, hapticService, audioController, windowsController},
          {OFFER_NAME, kPlacement, kRewardTweenId}),
      model_(model) {}

platform::Task<void> SkinProgressWindowController::ShowWindow() {
  SkinProgressWindowView* view = BeginShowing();
  if (!view) co_return;
  accumulated = false;
  equippedSkin = false;
  // Must come before the reads below: it refreshes the all-unlocked flag and may move the cursor
  // to another skin.
  model_.UpdateData();

  skinData = model_.GetCurrentSkinProgressData();
  if (model_.AllSkinsUnlocked() || skinData.Id.empty()) {
    if (!model_.AllSkinsUnlocked())
      platform::Log::Error("The progression skin '{}' has no row in its skin table: the skin progress window passes on",
                           services_.profileModel.ProgressData().CurrentProgressionSkinId);
    co_await PassOn(*view);
    co_return;
  }

  const float percent = skinData.Percent;
  const float step = SkinProgressWindowModel::StepFor(percent, skinData.levelsCountForFull);
  model_.AddProgressPercent(step);
  // skinData was copied before the step was stored, so the bar runs from the old fill to the new
  // one. With four levels, 0.5 goes to 0.75; 0.75 gets a step of 0.3 and reaches 1.05, which
  // counts as full and is drawn as 1.
  float end = step + percent;
  accumulated = end >= 1.f;
  if (accumulated) {
    TrackOffer("offer_show_popup");
    end = 1.f;
  }
  services_.audioController.PlaySFX(EAudioType::FillingSkinProgress);
  const std::weak_ptr<int> alive = alive_;
  view->UpdateInfoProgressAnimated(
      percent, end, kFillSeconds,
      [this, alive] {
        // The view may finish the fill after this controller is gone, so the token is tested
        // before the controller is touched.
        if (!alive.expired()) OnProgressUpdated();
      },
      skinData.Type);
  co_await BaseWindowController::ShowWindow();
}

void SkinProgressWindowController::OnProgressUpdated() {
  if (!accumulated) return;
  services_.audioController.PlaySFX(EAudioType::AvailableItem);
  if (services_.skinPreviewController)
    services_.skinPreviewController->Show(skinData.Id, skinData.Type, kPreviewBackground);
  if (auto* view = WindowView.Get()) view->ShowPreview(skinData.Type);
}

void SkinProgressWindowController::OnGetClicked() {
  if (inRewardTimeOut || leaving_ || !accumulated || equippedSkin) return;
  RequestReward([this] { UnlockAndSelectSkin(); });
}

void SkinProgressWindowController::UnlockAndSelectSkin() {
  model_.TryUnlockAndEquipCurrentProgressSkin();
  // The claim has already moved the cursor to the next skin. This flag keeps a later skip or quit
  // from resetting that one, and blocks a second claim.
  equippedSkin = true;
}

void SkinProgressWindowController::OnSkipClicked() {
  if (leaving_) return;
  TrackOffer("offer_skip_popup");
  services_.audioController.PlaySFX(EAudioType::ButtonClick);
  // A bar that is not full keeps its fill and stays the current skin; only an unclaimed offer is
  // given up.
  if (accumulated && !equippedSkin) model_.ResetCurrentProgressIdAndGetNext();
  services_.hapticService.ButtonClickHaptic();
  ContinueAndForget();
}

void SkinProgressWindowController::OnAppQuit() {
  if (accumulated && !equippedSkin && !leaving_) model_.ResetCurrentProgressIdAndGetNext();
}

platform::Task<void> SkinProgressWindowController::ShowNext() {
  co_await services_.showWindowCommandProvider.Create()->Execute(services_.windowsController.HomeWindow());
}

}  // namespace UI::Windows::SkinProgressWindow
