// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/DebugWindget/DebugWidgetController.h"

#include "foundation/Signals/LoadLevelSignal.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"

namespace UI::Widget::DebugWindget {

// Sits between the panel's view and the game: clicks arrive through the subscriptions made in
// Initialize, and calls to open, close or fill the panel go back to the view. A chosen level is
// written to the profile, announced on the signal bus and followed by a hide and a show command.
// The services are held by reference and must outlive this object; the view is held by a Ref and
// checked before each use.
DebugWidgetController::DebugWidgetController(DebugWidgetView& view, UserProfile::ProfileModel& profileModel,
                                             platform::SignalBus& signalBus,
                                             Game::Levels::LevelsDataController& levelsDataController,
                                             ShowWindowCommandProvider& showWindowCommandProvider,
                                             HideWindowCommandProvider& hideWindowCommandProvider)
    : view_(&view),
      profileModel_(profileModel),
      signalBus_(signalBus),
      levelsDataController_(levelsDataController),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider) {}

void DebugWidgetController::Initialize() {
  if (auto* view = view_.Get()) {
    showClicked_ = view->OnShowClicked.SubscribeScoped([this] { ShowClicked(); });
    hideClicked_ = view->OnHideClicked.SubscribeScoped([this] { HideClicked(); });
    // The click handler cannot await, so the jump is started as a task and left to run. The index
    // is captured by value, which frees the inner lambda from the handler's argument.
    levelClicked_ = view->OnDebugBtnClicked.SubscribeScoped(
        [this](int levelIndex) { platform::RunAndForget([this, levelIndex] { return LevelClicked(levelIndex); }); });
  }
  // The list in play can change after the start (a remote A/B level set): the buttons follow it.
  levelListChanged_ = levelsDataController_.OnLevelListChanged.SubscribeScoped([this] { GenerateButtons(); });
  // The event reports later changes only, so the list already in play needs this first call.
  GenerateButtons();
}

void DebugWidgetController::Dispose() {
  // The handlers capture this, so the subscriptions must not outlive the controller.
  showClicked_.Reset();
  hideClicked_.Reset();
  levelClicked_.Reset();
  levelListChanged_.Reset();
}

void DebugWidgetController::GenerateButtons() {
  if (auto* view = view_.Get())
    view->GenerateLevelButtons(static_cast<int>(levelsDataController_.GetLevelEntityData().Entities().size()));
}

void DebugWidgetController::SetIsActive(bool value) {
  if (auto* view = view_.Get()) view->SetIsActive(value);
}

void DebugWidgetController::ShowClicked() {
  if (auto* view = view_.Get()) view->Show();
}

void DebugWidgetController::HideClicked() {
  if (auto* view = view_.Get()) view->Hide();
}

platform::Task<void> DebugWidgetController::LevelClicked(int levelIndex) {
  platform::Log::Info("DebugWidget: jumping to level {}", levelIndex + 1);
  // Set before the signal is fired, so that a handler reading the profile finds the chosen level.
  profileModel_.ProgressData().SetLevelIndex(levelIndex);
  signalBus_.Fire(Signals::LoadLevelSignal{.LevelIndex = levelIndex});
  // Showing starts only after hiding has finished. The next line uses a member after this wait, so
  // the controller must still exist by then.
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<MainScreen::MainScreenWindowController>();
}

}  // namespace UI::Widget::DebugWindget
