// SPDX-License-Identifier: MIT
// The project context's own services: the profile, the scene loader, the application's
// lifecycle services, the settings controller and its records, the sound and haptics services
// the settings switch, the skin controller and the in-game shop's model.
#pragma once

#include "platform/Installer.h"

namespace Installers {

class ProjectInstaller : public platform::Installer {
 public:
  void InstallBindings() override;

 private:
  void BindSettingsServices();
};

}  // namespace Installers
