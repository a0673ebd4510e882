// SPDX-License-Identifier: MIT
#include "Installers/GameLevelInstaller.h"

#include "Game/Controllers/CameraController.h"
#include "Game/Controllers/TimeScaleController.h"
#include "Game/Settings/TimeScaleSettings.h"

#include "Ads/AdsPlayableController.h"
#include "Ads/DummyInterstitialProvider.h"
#include "Core/Scenes/SceneInstallers.h"
#include "Game/Controllers/PlayerController.h"
#include "Game/Route/Route.h"
#include "Game/Settings/PlayerSettings.h"
#include "Game/Visual/PlayerEntityVisual.h"
#include "InGameShop/InGameShopModel.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/DiException.h"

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

  if (cameraController) {
    // The camera first: the time-scale controller and the player's run drive it.
    container.BindInterfacesAndSelfTo<Game::Controllers::CameraController>().FromInstance(cameraController);
    container.Bind<Game::Settings::TimeScaleSettings>()
        .FromResource(std::string(Game::Settings::TimeScaleSettings::ResourcePath))
        .AsSingle();
    container.BindInterfacesAndSelfTo<Game::Controllers::TimeScaleController>().AsSingle().NonLazy();
  }

  if (!templatePlayerVisual.empty()) {
    container.BindInterfacesAndSelfTo<Game::Visual::PlayerEntityVisual>()
        .FromResourceTemplate(templatePlayerVisual)
        .AsSingle()
        .NonLazy();
  }

  if (!playerRoute) throw platform::DiException("GameLevelInstaller has no playerRoute set");
  container.Bind<Game::Levels::Route>().FromInstance(playerRoute);
  if (!container.HasBinding<Game::Settings::PlayerSettings>()) {
    container.Bind<Game::Settings::PlayerSettings>()
        .FromMethod([](platform::DiContainer&) {
          return std::make_unique<Game::Settings::PlayerSettings>(
              *platform::Assets::Load<Game::Settings::PlayerSettings>(Game::Settings::PlayerSettings::AssetPath));
        })
        .AsSingle();
  }
  container.BindInterfacesAndSelfTo<Game::Controllers::PlayerController>()
      .AlsoAs<Game::Controllers::INextLookAtPointProvider>()
      .AsSingle()
      .NonLazy();
}

void GameLevelInstaller::Describe(platform::ClassBuilder<GameLevelInstaller>& c) {
  c.Name("Installers.GameLevelInstaller", "Game");
  c.Field("templatePlayerVisual", &GameLevelInstaller::templatePlayerVisual);
  c.Field("playerRoute", &GameLevelInstaller::playerRoute);
  c.Field("cameraController", &GameLevelInstaller::cameraController);
}

}  // namespace Installers
