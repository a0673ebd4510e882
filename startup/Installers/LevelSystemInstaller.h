// SPDX-License-Identifier: MIT
// The level list of the project context: LevelsDataController over the level-list settings.
#pragma once

#include "platform/Installer.h"

namespace Installers {

class LevelSystemInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace Installers
