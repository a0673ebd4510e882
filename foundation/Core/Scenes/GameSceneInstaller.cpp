// SPDX-License-Identifier: MIT
#include "Core/Scenes/GameSceneInstaller.h"

#include "Ads/AdsPlayableController.h"
#include "platform/DiContainer.h"

namespace Installers {

void GameSceneInstaller::InstallBindings() {
  Container().BindInterfacesAndSelfTo<Ads::AdsPlayableController>().AsSingle();
}

void GameSceneInstaller::Describe(platform::ClassBuilder<GameSceneInstaller>& c) {
  c.Name("Installers.GameSceneInstaller", "Game");
}

}  // namespace Installers
