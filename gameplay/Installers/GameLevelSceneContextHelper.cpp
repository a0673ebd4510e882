// SPDX-License-Identifier: MIT
#include "Installers/GameLevelSceneContextHelper.h"

#include <string>

#include "Core/Scenes/SceneInstallers.h"

namespace Installers {

void GameLevelSceneContextHelper::BeforeContextRun(platform::SceneContext& context) {
  if (!SplashSceneInstaller::IsStartedFromSplash) return;
  platform::SceneContext& target = sceneContext ? *sceneContext : context;
  target.SetParentContractNames({std::string(GameContextName)});
}

}  // namespace Installers
