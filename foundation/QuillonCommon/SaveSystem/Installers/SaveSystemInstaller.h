// SPDX-License-Identifier: MIT
// Binds the save container as the single shared instance of its context. The project context
// installs it before every installer that registers a saved record.
#pragma once

#include "platform/Installer.h"

namespace QuillonCommon::SaveSystem::Installers {

class SaveSystemInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace QuillonCommon::SaveSystem::Installers
