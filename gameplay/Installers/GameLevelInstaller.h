// SPDX-License-Identifier: MIT
// The installer of every level scene's context: the interstitial entry, and when the level
// scene was opened by itself (without the splash and game scenes) the services the game scene
// would otherwise give it.
#pragma once

#include <string>
#include "platform/Installer.h"

#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Levels {
class Route;
}  // namespace Game::Levels

namespace Game::Controllers {
class CameraController;
}

namespace platform {
class Light;
}

namespace Installers {

class GameLevelInstaller : public platform::Installer {
 public:
  /// Started from the splash scene: IInterstialProvider is the game scene's
  /// AdsPlayableController. Otherwise: a DummyInterstitialProvider, a level-own SkinController
  /// (made at once) and a level-own InGameShopModel.
  /// Then the camera with slow motion, the player's visual (a new instance of
  /// templatePlayerVisual), the route (playerRoute, which must be set), the player's settings
  /// (from "Settings/PlayerSettings.json" unless a parent context binds them), the player's
  /// run, made at once, and the melee characters' shared behaviour with its settings
  /// ("Resources/Settings/NpcBehaviourSettings.json"), the rocket shooters' shared behaviour
  /// with the level's rockets (shootController), and the floor dust (floorController).
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<GameLevelInstaller>& c);

  /// The level scene's route.
  platform::Ref<Game::Levels::Route> playerRoute;
  /// The object template of the player's visual ("Player/PlayerVisual", a resource template
  /// path); empty: the level runs without a player visual.
  std::string templatePlayerVisual;
  /// The level's camera. When set, it is bound with the time-scale controller that turns it to
  /// threats; a level without one runs without a camera and without slow motion.
  platform::Ref<Game::Controllers::CameraController> cameraController;
  /// The level's main light. Started from the splash scene, the game scene's skin preview stage
  /// is given it (it turns the light off while it shows); optional.
  platform::Ref<platform::Light> levelLight;
  /// The object template of the floor dust ("Game/Environment/FloorController", a resource
  /// template path), made at once; empty: the level raises no floor dust.
  std::string floorController;
  /// The object template of the level's rockets ("Game/Controllers/ShootController", a resource
  /// template path), made when the shooters' behaviour first needs it; empty: the level has no
  /// rockets, and a shooter placed in it stands idle.
  std::string shootController;
};

}  // namespace Installers
