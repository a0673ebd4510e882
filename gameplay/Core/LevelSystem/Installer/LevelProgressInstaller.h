// SPDX-License-Identifier: MIT
// The level progress store of the project context: registers a LevelProgressData with the save
// container (its file is read, or the defaults written, at once), binds ILevelProgressSaveable
// to a LevelProgressDataProvider and the LevelCompletionChecker. Needs the save container bound
// before it runs.
#pragma once

#include "platform/Installer.h"

namespace Core::LevelSystem::Installer {

class LevelProgressInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace Core::LevelSystem::Installer
