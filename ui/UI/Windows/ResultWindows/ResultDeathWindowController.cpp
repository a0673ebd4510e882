// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowController.h"

#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "platform/Forget.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowRoutes.h"

namespace UI::Windows::ResultWindows {

// Runs the two ways out of a lost level. A watched advertisement goes through OnRewardWatched to
// RevivePlayer, which resumes the same play; Leave reports the failure, may show an interstitial
// and reloads the level. Both must first pass TakeWayOut, so whichever comes second does nothing.
ResultDeathWindowController::ResultDeathWindowController(
    UserProfile::ProfileModel& profileModel, Analytics::GameAnalytics& gameAnalytics, ResultScreenWindowModel& model,
    ShowWindowCommandProvider& showWindowCommandProvider, HideWindowCommandProvider& hideWindowCommandProvider,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider, platform::SignalBus& signalBus,
    Ads::Service::AdsPlayableController& adsPlayableController, IHapticService& hapticService,
    Game::Audio::AudioController& audioController, WindowsController::WindowsSystem& windowsController)
    : ResultWindowController({profileModel, gameAnalytics, model, showWindowCommandProvider, hideWindowCommandProvider,
                              showModalWindowCommandProvider, signalBus, adsPlayableController, hapticService,
                              audioController, windowsController},
                             kPlacement, kRewardTweenId) {}

platform::Task<void> ResultDeathWindowController::ShowWindow() {
  ResetForShow();
  gameAnalytics_.TrackOfferPopupEvent("offer_show_popup", OFFER_NAME, profileModel_);
  return ResultWindowController::ShowWindow();
}

// The offer is reported as accepted on the request, before it is known whether the advertisement
// will be watched to its end.
void ResultDeathWindowController::OnRewardRequested() {
  gameAnalytics_.TrackOfferPopupEvent("offer_accept_popup", OFFER_NAME, profileModel_);
}

void ResultDeathWindowController::OnRewardWatched() {
  // The wait is ended even when the way out is already taken; only the revive depends on the check
  // below.
  EndRewardWait();
  if (!TakeWayOut()) return;
  platform::RunAndForget([this] { return RevivePlayer(); });
}

platform::Task<void> ResultDeathWindowController::RevivePlayer() {
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  // The revive is signalled ahead of the unpause, so time is not asked to run again while the
  // player is still down.
  signalBus_.Fire(Signals::RevivePlayerSignal{});
  signalBus_.Fire(Signals::SetTimePauseSignal{false});
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await ShowGameScreen(showWindowCommandProvider_);
}

platform::Task<void> ResultDeathWindowController::Leave() {
  if (!TakeWayOut()) co_return;
  CancelRewardWait();
  gameAnalytics_.TrackOfferPopupEvent("offer_skip_popup", OFFER_NAME, profileModel_);
  PlayButtonClick();
  profileModel_.ProgressData().RevertTemporarySkinData();
  if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
  // Each kill reports its own count as a completed step, so the failure is reported one step
  // further: after 4 kills this passes 5.
  gameAnalytics_.FailLevel(model_.Attempts, model_.Eliminations + 1, profileModel_);
  // Awaited before the unpause signal, so the game stays paused for as long as the interstitial
  // takes.
  co_await ShowInterstitialIfAllowed("level_fail");
  // The view stays locked while it leaves: its next show unlocks it.
  signalBus_.Fire(Signals::SetTimePauseSignal{false});
  signalBus_.Fire(Signals::LoadLevelSignal{profileModel_.LevelIndex()});
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute(windowsController_.HomeWindow());
}

}  // namespace UI::Windows::ResultWindows
