// SPDX-License-Identifier: MIT
// The game scene's services: for now the one entry for advertisements.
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
