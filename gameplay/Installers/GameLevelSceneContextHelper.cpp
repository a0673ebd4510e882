// SPDX-License-Identifier: MIT
#include "gameplay/Installers/GameLevelSceneContextHelper.h"

#include <string>

#include "foundation/Core/Scenes/SceneFlowState.h"
#include "platform/DiContainer.h"
#include "platform/ProjectContext.h"

namespace Installers {

void GameLevelSceneContextHelper::BeforeContextRun(platform::SceneContext& context) {
  // The level context is not built yet, so the run's state is read from the project context.
  platform::ProjectContext* project = platform::ProjectContext::Instance();
  const auto* flow = project ? project->Container().TryResolve<Core::Scenes::SceneFlowState>() : nullptr;
  if (!flow || !flow->IsStartedFromSplash()) return;
  platform::SceneContext& target = sceneContext ? *sceneContext : context;
  target.SetParentContractNames({std::string(GameContextName)});
}

}  // namespace Installers
