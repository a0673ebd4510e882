// SPDX-License-Identifier: MIT
#include "startup/Installers/LevelSystemInstaller.h"

#include "foundation/Game/Levels/LevelsDataController.h"
#include "gameplay/Core/LevelSystem/Installer/LevelProgressInstaller.h"
#include "platform/DiContainer.h"

namespace Installers {

// Runs the level progress installer inside this container, then binds the levels data controller
// as one shared instance that is created even if nothing asks for it.
void LevelSystemInstaller::InstallBindings() {
  Container().Install<Core::LevelSystem::Installer::LevelProgressInstaller>();
  Container().Bind<Game::Levels::LevelsDataController>().AsSingle().NonLazy();
}

}  // namespace Installers
