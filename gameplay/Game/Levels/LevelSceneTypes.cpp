// SPDX-License-Identifier: MIT
#include "gameplay/Game/Levels/LevelSceneTypes.h"

#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Settings/TimeScaleSettings.h"
#include "platform/TypeRegistry.h"

#include "gameplay/Game/Movement/JumpPoint.h"
#include "gameplay/Game/Movement/Triggers/DelayTrigger.h"
#include "gameplay/Game/Route/Route.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "gameplay/Game/Visual/PlayerEntityVisual.h"
#include "gameplay/Installers/GameLevelInstaller.h"
#include "gameplay/Installers/GameLevelSceneContextHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"

namespace Game::Levels {

// Enters the types a level scene is built from in three separate registries: one for the
// installer, one for the components and one for the settings type. It takes no input and keeps no
// state of its own, and it has to run before a scene file that names these types is read.
void RegisterSceneTypes() {
  platform::InstallerRegistry::Register<Installers::GameLevelInstaller>();
  platform::ComponentRegistry::Register<Installers::GameLevelSceneContextHelper>();
  platform::ComponentRegistry::Register<Route>();
  platform::ComponentRegistry::Register<RoutePoint>();
  // JumpPoint derives from RoutePoint but is registered under its own type as well, since its
  // description adds the height field to those of the base.
  platform::ComponentRegistry::Register<Movement::JumpPoint>();
  platform::ComponentRegistry::Register<Movement::Triggers::DelayTrigger>();
  platform::ComponentRegistry::Register<Controllers::CameraController>();
  platform::ComponentRegistry::Register<Visual::PlayerEntityVisual>();
  // The time-scale settings are bound from their resource, which needs their description built.
  platform::TypeRegistry::Register<Settings::TimeScaleSettings>();
}

}  // namespace Game::Levels
