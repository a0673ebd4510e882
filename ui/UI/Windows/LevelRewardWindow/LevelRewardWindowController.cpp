// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"

#include "foundation/Gameplay/EAudioType.h"
#include "platform/Forget.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"

namespace UI::Windows::LevelRewardWindow {

// Carries one showing of the window from reward to main screen. ShowWindow refreshes the model and
// passes the same data to the preview stage and the view; a claim tap then runs ClaimClicked,
// which has the model grant that data, hides the window and opens the main screen. The tap
// subscription lasts from DoInitialize to DoDispose, while claiming_ lasts from a tap to the next
// ShowWindow.
LevelRewardWindowController::LevelRewardWindowController(ShowWindowCommandProvider& showWindowCommandProvider_,
                                                         HideWindowCommandProvider& hideWindowCommandProvider_,
                                                         LevelRewardWindowModel& model_,
                                                         Game::Skins::SkinPreviewController* skinPreviewController_,
                                                         IHapticService& hapticController_,
                                                         Game::Audio::AudioController& audioController_)
    : showWindowCommandProvider(showWindowCommandProvider_),
      hideWindowCommandProvider(hideWindowCommandProvider_),
      model(model_),
      skinPreviewController(skinPreviewController_),
      hapticController(hapticController_),
      audioController(audioController_) {}

void LevelRewardWindowController::DoInitialize() {
  if (auto* view = WindowView.Get())
    claimClicked_ =
        view->OnClaimClicked.SubscribeScoped([this] { platform::RunAndForget([this] { return ClaimClicked(); }); });
  BaseWindowController::DoInitialize();
}

void LevelRewardWindowController::DoDispose() {
  claimClicked_.Reset();
  BaseWindowController::DoDispose();
}

platform::Task<void> LevelRewardWindowController::ShowWindow() {
  // Cleared only here and not at the end of ClaimClicked, so a tap that arrives while the window
  // is closing is still ignored.
  claiming_ = false;
  // Must come before the data is used: the preview, the view and the later claim all work from
  // what this call stores.
  model.UpdateData();
  const LevelRewardWindowData& data = model.CurrentData();
  using ESkinType = UserProfile::UserProgressData::ESkinType;
  // Coin, gift and empty rewards leave the stage untouched; only the three skin kinds carry a
  // SkinId to show.
  if (skinPreviewController) {
    if (data.Type == ERewardType::Weapon)
      skinPreviewController->Show(data.SkinId, ESkinType::Weapons, 1);
    else if (data.Type == ERewardType::Trail)
      skinPreviewController->Show(data.SkinId, ESkinType::Trails, 1);
    else if (data.Type == ERewardType::Hand)
      skinPreviewController->Show(data.SkinId, ESkinType::Hands, 1);
  }
  if (auto* view = WindowView.Get()) view->ShowReward(data.Type, data.MoneyCount);
  audioController.PlaySFX(EAudioType::AvailableItem);
  return BaseWindowController::ShowWindow();
}

platform::Task<void> LevelRewardWindowController::HideWindow() {
  if (skinPreviewController) skinPreviewController->Hide();
  return BaseWindowController::HideWindow();
}

platform::Task<void> LevelRewardWindowController::ClaimClicked() {
  if (claiming_) co_return;
  claiming_ = true;
  audioController.PlaySFX(EAudioType::ButtonClick);
  hapticController.ButtonClickHaptic();
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  // The grant runs before the first co_await, so it does not depend on how the window commands
  // below end.
  model.ApplyReward();
  // Awaited first, so the main screen is requested only after the hide command has finished.
  co_await hideWindowCommandProvider.Create()->Execute();
  co_await showWindowCommandProvider.Create()->Execute<MainScreen::MainScreenWindowController>();
}

}  // namespace UI::Windows::LevelRewardWindow
