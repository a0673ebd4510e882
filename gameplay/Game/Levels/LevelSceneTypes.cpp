// SPDX-License-Identifier: MIT
#include "Game/Levels/LevelSceneTypes.h"

#include "Installers/GameLevelInstaller.h"
#include "Installers/GameLevelSceneContextHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"

namespace Game::Levels {

void RegisterSceneTypes() {
  platform::InstallerRegistry::Register<Installers::GameLevelInstaller>();
  platform::ComponentRegistry::Register<Installers::GameLevelSceneContextHelper>();
}

}  // namespace Game::Levels
