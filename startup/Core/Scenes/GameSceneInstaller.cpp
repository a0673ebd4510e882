// SPDX-License-Identifier: MIT
#include "startup/Core/Scenes/GameSceneInstaller.h"

#include "gameplay/Core/ObjectFactory/ObjectsFactory.h"
#include "gameplay/Game/Controllers/GameSceneController.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/DiContainer.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"

namespace Installers {

// Binds the game scene's services into the scene's container, each as a single shared instance
// found under its own type and its interfaces. The preview stage is different: it already exists
// in the scene, so it is bound as that instance, and only when the reference is set.
void GameSceneInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  container.BindInterfacesAndSelfTo<Ads::Service::AdsPlayableController>().AsSingle();
  container.BindInterfacesAndSelfTo<Game::Levels::LevelManager>().AsSingle();
  container.BindInterfacesAndSelfTo<Core::ObjectFactory::ObjectsFactory>().AsSingle();
  container.BindInterfacesAndSelfTo<Game::Controllers::GameSceneController>().AsSingle();
  if (skinPreviewController) container.Bind<Game::Skins::SkinPreviewController>().FromInstance(skinPreviewController);
}

void GameSceneInstaller::Describe(platform::ClassBuilder<GameSceneInstaller>& c) {
  c.Name("Installers.GameSceneInstaller", "Game");
  // The text is the name scene data uses for the field, so renaming it here alone would break the
  // link to existing scenes.
  c.Field("skinPreviewController", &GameSceneInstaller::skinPreviewController);
}

}  // namespace Installers
