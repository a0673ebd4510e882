// SPDX-License-Identifier: MIT
#include "Installers/GameLevelInstaller.h"

#include "Ads/AdsPlayableController.h"
#include "Ads/DummyInterstitialProvider.h"
#include "Core/Scenes/SceneInstallers.h"
#include "InGameShop/InGameShopModel.h"
#include "platform/DiContainer.h"

namespace Installers {

void GameLevelInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  if (SplashSceneInstaller::IsStartedFromSplash) {
    // The game scene's one advertising entry, not a second one owned by the level.
    container.Bind<Ads::IInterstialProvider>().FromInstance(container.Resolve<Ads::AdsPlayableController>());
  } else {
    container.Bind<Ads::IInterstialProvider>().To<Ads::DummyInterstitialProvider>().AsSingle();
    container.BindInterfacesAndSelfTo<InGameShop::InGameShopModel>().AsSingle();
  }
}

void GameLevelInstaller::Describe(platform::ClassBuilder<GameLevelInstaller>& c) {
  c.Name("Installers.GameLevelInstaller", "Game");
}

}  // namespace Installers
