// SPDX-License-Identifier: MIT
// The game scene's services: the advertising entry, the level manager, the object factory and the
// scene's controller, which loads the profile's level when the scene's context starts.
#pragma once

#include "platform/Installer.h"
#include "platform/TypeOf.h"

namespace Installers {

class GameSceneInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<GameSceneInstaller>& c);
};

}  // namespace Installers
