// SPDX-License-Identifier: MIT
#include "Autostart.h"

#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/Selectable.h"
#include "platform/SignalBus.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace app {

// Polls the game from a LateUpdate frame hook and begins a play once its state allows it. Check
// returns early, frame after frame, until its conditions hold. With a main screen it calls that
// screen's StartPlay; without a UiContext or a windows controller it hands over to
// StartWithoutMainScreen. That path depends on pendingLevel_, which the scene-loaded subscription
// fills and a start empties.
Autostart::Autostart(platform::Engine& engine) : engine_(engine) {
  loaded_ = platform::SceneManager::SceneLoaded().SubscribeScoped(
      [this](platform::Scene& scene, platform::LoadSceneMode) { pendingLevel_ = scene.Name(); });
  hook_ = engine_.AddFrameHook(platform::FramePhase::LateUpdate, [this] { Check(); });
}

Autostart::~Autostart() {
  if (platform::Engine::Exists()) engine_.RemoveFrameHook(hook_);
}

void Autostart::Check() {
  auto* game = platform::SceneContext::FindByContractName("GameContext");
  if (!game) return;
  auto* ui = platform::SceneContext::FindByContractName("UiContext");
  if (!ui) {
    StartWithoutMainScreen(*game);
    return;
  }
  auto* levels = game->Container().TryResolve<Game::Levels::LevelManager>();
  if (!levels || levels->IsLoading() || levels->OpenSceneName().empty()) return;
  auto* windows = ui->Container().TryResolve<UI::Windows::WindowsController::WindowsController>();
  if (!windows) {
    StartWithoutMainScreen(*game);
    return;
  }
  // back() on an empty list is undefined, so this test has to come before the comparison with the
  // top window.
  if (windows->OpenedWindows().empty()) return;
  auto* mainScreen = windows->Find<UI::MainScreen::MainScreenWindowController>();
  // Shown on top, waiting for a touch, and unlocked (its show has finished).
  if (!mainScreen || windows->OpenedWindows().back() != mainScreen || !mainScreen->IsWaitingForTouch()) return;
  auto* view = mainScreen->WindowView.Get();
  if (!view || !view->GetGameObject().ActiveInHierarchy()) return;
  if (auto* settings = view->settingsButton.Get(); settings && !settings->Interactable()) return;
  if (!windows->OpenedModalWindows().empty()) return;
  platform::Log::Info("Autostart: starting the play of {}", levels->OpenSceneName());
  mainScreen->StartPlay();
}

void Autostart::StartWithoutMainScreen(platform::SceneContext& game) {
  if (pendingLevel_.empty()) return;
  auto* project = platform::ProjectContext::Instance();
  auto* levels = game.Container().TryResolve<Game::Levels::LevelManager>();
  // The subscription records whichever scene loaded last, so a name that differs from the open
  // level's waits here for a later frame.
  if (!project || !levels || levels->IsLoading() || levels->OpenSceneName() != pendingLevel_) return;
  // Emptied so that the next frames do not fire again for the same load, and before Fire so that a
  // name recorded while its handlers run is kept.
  pendingLevel_.clear();
  platform::Log::Info("Autostart: starting the play of {}", levels->OpenSceneName());
  project->Container().Resolve<platform::SignalBus>().Fire(Signals::StartGameSignal{});
}

}  // namespace app
