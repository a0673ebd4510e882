// SPDX-License-Identifier: MIT
#include "gameplay/Installers/GameLevelInstaller.h"

#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HostileNpcBehaviour.h"
#include "gameplay/Game/Controllers/HostileShootingNpcBehaviour.h"
#include "gameplay/Game/Controllers/ShootController.h"
#include "gameplay/Game/Controllers/TimeScaleController.h"
#include "gameplay/Game/Environment/FloorController.h"
#include "gameplay/Game/Settings/NpcBehaviourSettings.h"
#include "gameplay/Game/Settings/TimeScaleSettings.h"

#include "foundation/Core/Scenes/SceneFlowState.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Route/Route.h"
#include "gameplay/Game/Settings/PlayerSettings.h"
#include "gameplay/Game/Skins/SkinController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "gameplay/Game/Visual/PlayerEntityVisual.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/DiException.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/ads/Ads/Service/DummyInterstitialProvider.h"

namespace Installers {

void GameLevelInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  // TryResolve gives null when no run state is bound. The test below treats that like a run that
  // did not start from the splash scene, so a level opened by itself takes the else branch.
  const auto* flow = container.TryResolve<Core::Scenes::SceneFlowState>();
  if (flow && flow->IsStartedFromSplash()) {
    // The game scene's one advertising entry, not a second one owned by the level.
    container.Bind<Ads::Service::IInterstialProvider>().FromInstance(
        container.Resolve<Ads::Service::AdsPlayableController>());
    // The preview stage is found through the container and may be absent. The assignment does not
    // check levelLight, so a level without a light also replaces the reference that an earlier
    // level left there.
    if (auto* preview = container.TryResolve<Game::Skins::SkinPreviewController>()) preview->levelLight = levelLight;
  } else {
    // Bound in this branch only. After a splash start the skin controller and the shop model come
    // from the parent context, and binding them here as well would give the level a second copy of
    // their state.
    container.Bind<Ads::Service::IInterstialProvider>().To<Ads::Service::DummyInterstitialProvider>().AsSingle();
    container.BindInterfacesAndSelfTo<Game::Skins::SkinController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<UI::Windows::InGameShopWindow::InGameShopModel>().AsSingle();
  }

  // The settings are bound inside this block too, so a level without a camera has neither them nor
  // the time-scale controller.
  if (cameraController) {
    // The camera first: the time-scale controller and the player's run drive it.
    container.BindInterfacesAndSelfTo<Game::Controllers::CameraController>().FromInstance(cameraController);
    container.Bind<Game::Settings::TimeScaleSettings>()
        .FromResource(std::string(Game::Settings::TimeScaleSettings::ResourcePath))
        .AsSingle();
    // NonLazy creates the controller even if nothing in the level asks for it; slow motion would
    // otherwise wait for a first resolve.
    container.BindInterfacesAndSelfTo<Game::Controllers::TimeScaleController>().AsSingle().NonLazy();
  }

  if (!templatePlayerVisual.empty()) {
    container.BindInterfacesAndSelfTo<Game::Visual::PlayerEntityVisual>()
        .FromResourceTemplate(templatePlayerVisual)
        .AsSingle()
        .NonLazy();
  }

  // The route is the one scene reference that must be set. Failing here names the missing field at
  // install time, before the player's run is bound.
  if (!playerRoute) throw platform::DiException("GameLevelInstaller has no playerRoute set");
  container.Bind<Game::Levels::Route>().FromInstance(playerRoute);
  // Asked first so that settings bound elsewhere win: a second binding here would compete with
  // them.
  if (!container.HasBinding<Game::Settings::PlayerSettings>()) {
    container.Bind<Game::Settings::PlayerSettings>()
        .FromMethod([](platform::DiContainer&) {
          // Makes a copy of the loaded asset, so the container owns its own instance and changes
          // made to it during play do not reach the loaded one.
          return std::make_unique<Game::Settings::PlayerSettings>(
              *platform::Assets::Load<Game::Settings::PlayerSettings>(Game::Settings::PlayerSettings::AssetPath));
        })
        .AsSingle();
  }
  // Bound after the route and the settings. AlsoAs lets the same single instance answer for
  // INextLookAtPointProvider, so whoever asks for the look-at point shares the state of the actual
  // run.
  container.BindInterfacesAndSelfTo<Game::Controllers::PlayerController>()
      .AlsoAs<Game::Controllers::INextLookAtPointProvider>()
      .AsSingle()
      .NonLazy();

  // The melee characters' shared behaviour, which they find through their injection.
  container.Bind<Game::Settings::NpcBehaviourSettings>()
      .FromResource(std::string(Game::Settings::NpcBehaviourSettings::ResourcePath))
      .AsSingle();
  // Without NonLazy it is created when a character first needs it, so a level with no melee
  // characters does not build it.
  container.BindInterfacesAndSelfTo<Game::Controllers::HostileNpcBehaviour>().AsSingle();

  // The rocket shooters' shared behaviour and the rockets it fires.
  if (!shootController.empty()) {
    // Behaviour and rockets depend on the same template path, so they are bound together or not at
    // all.
    container.BindInterfacesAndSelfTo<Game::Controllers::HostileShootingNpcBehaviour>().AsSingle();
    container.Bind<Game::Controllers::ShootController>().FromResourceTemplate(shootController).AsSingle();
  }

  // The floor dust, made at once so that it hears the first landing.
  if (!floorController.empty()) {
    // The path is tested before binding because NonLazy would instantiate the template at once,
    // even from an empty path.
    container.BindInterfacesAndSelfTo<Game::Environment::FloorController>()
        .FromResourceTemplate(floorController)
        .AsSingle()
        .NonLazy();
  }
}

void GameLevelInstaller::Describe(platform::ClassBuilder<GameLevelInstaller>& c) {
  c.Name("Installers.GameLevelInstaller", "Game");
  c.Field("templatePlayerVisual", &GameLevelInstaller::templatePlayerVisual);
  c.Field("playerRoute", &GameLevelInstaller::playerRoute);
  c.Field("cameraController", &GameLevelInstaller::cameraController);
  c.Field("levelLight", &GameLevelInstaller::levelLight);
  c.Field("floorController", &GameLevelInstaller::floorController);
  c.Field("shootController", &GameLevelInstaller::shootController);
}

}  // namespace Installers
