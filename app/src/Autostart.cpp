// SPDX-License-Identifier: MIT
#include "Autostart.h"

#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/SignalBus.h"

namespace app {

Autostart::Autostart(platform::Engine& engine) : engine_(engine) {
  loaded_ = platform::SceneManager::SceneLoaded().SubscribeScoped(
      [this](platform::Scene& scene, platform::LoadSceneMode) { pendingLevel_ = scene.Name(); });
  hook_ = engine_.AddFrameHook(platform::FramePhase::LateUpdate, [this] { Check(); });
}

Autostart::~Autostart() {
  if (platform::Engine::Exists()) engine_.RemoveFrameHook(hook_);
}

void Autostart::Check() {
  if (pendingLevel_.empty()) return;
  auto* game = platform::SceneContext::FindByContractName("GameContext");
  auto* project = platform::ProjectContext::Instance();
  if (!game || !project) return;
  auto* levels = game->Container().TryResolve<Game::Levels::LevelManager>();
  if (!levels || levels->IsLoading() || levels->OpenSceneName() != pendingLevel_) return;
  pendingLevel_.clear();
  platform::Log::Info("Autostart: starting the play of {}", levels->OpenSceneName());
  project->Container().Resolve<platform::SignalBus>().Fire(Signals::StartGameSignal{});
}

}  // namespace app
