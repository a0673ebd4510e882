// SPDX-License-Identifier: MIT
#include "Installers/LevelSystemInstaller.h"

#include "Core/LevelSystem/Installer/LevelProgressInstaller.h"
#include "Game/Levels/LevelsDataController.h"
#include "platform/DiContainer.h"

namespace Installers {

// Runs the level-progress installer on this container, then binds the LevelsDataController single
// that InGameShopModel takes, created even if nothing asks for it.
void LevelSystemInstaller::InstallBindings() {
  Container().Install<Core::LevelSystem::Installer::LevelProgressInstaller>();
  Container().Bind<Game::Levels::LevelsDataController>().AsSingle().NonLazy();
}

}  // namespace Installers
