// SPDX-License-Identifier: MIT
#include "Installers/LevelSystemInstaller.h"

#include "Game/Levels/LevelsDataController.h"
#include "platform/DiContainer.h"

namespace Installers {

void LevelSystemInstaller::InstallBindings() {
  Container().Bind<Game::Levels::LevelsDataController>().AsSingle().NonLazy();
}

}  // namespace Installers
