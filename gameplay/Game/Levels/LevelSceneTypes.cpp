// SPDX-License-Identifier: MIT
#include "Game/Levels/LevelSceneTypes.h"

#include "Game/Controllers/CameraController.h"
#include "Game/Settings/TimeScaleSettings.h"
#include "platform/TypeRegistry.h"

#include "Game/Movement/JumpPoint.h"
#include "Game/Movement/Triggers/DelayTrigger.h"
#include "Game/Route/Route.h"
#include "Game/Route/RoutePoint.h"
#include "Game/Visual/PlayerEntityVisual.h"
#include "Installers/GameLevelInstaller.h"
#include "Installers/GameLevelSceneContextHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"

namespace Game::Levels {

void RegisterSceneTypes() {
  platform::InstallerRegistry::Register<Installers::GameLevelInstaller>();
  platform::ComponentRegistry::Register<Installers::GameLevelSceneContextHelper>();
  platform::ComponentRegistry::Register<Route>();
  platform::ComponentRegistry::Register<RoutePoint>();
  platform::ComponentRegistry::Register<Movement::JumpPoint>();
  platform::ComponentRegistry::Register<Movement::Triggers::DelayTrigger>();
  platform::ComponentRegistry::Register<Controllers::CameraController>();
  platform::ComponentRegistry::Register<Visual::PlayerEntityVisual>();
  // The time-scale settings are bound from their resource, which needs their description built.
  platform::TypeRegistry::Register<Settings::TimeScaleSettings>();
}

}  // namespace Game::Levels
