// SPDX-License-Identifier: MIT
#include "Core/Scenes/GameSceneInstaller.h"

#include "Ads/AdsPlayableController.h"
#include "Core/ObjectFactory/ObjectsFactory.h"
#include "Game/Controllers/GameSceneController.h"
#include "Game/Levels/LevelManager.h"
#include "platform/DiContainer.h"

namespace Installers {

// Registers four classes with the scene's container, each under its own type and its interfaces
// and as a single instance, so that asking by type or by interface reaches the same object.
void GameSceneInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  container.BindInterfacesAndSelfTo<Ads::AdsPlayableController>().AsSingle();
  container.BindInterfacesAndSelfTo<Game::Levels::LevelManager>().AsSingle();
  container.BindInterfacesAndSelfTo<Core::ObjectFactory::ObjectsFactory>().AsSingle();
  container.BindInterfacesAndSelfTo<Game::Controllers::GameSceneController>().AsSingle();
}

void GameSceneInstaller::Describe(platform::ClassBuilder<GameSceneInstaller>& c) {
  // The registered name follows the C++ namespace, Installers, and not the Core/Scenes folder.
  c.Name("Installers.GameSceneInstaller", "Game");
}

}  // namespace Installers
