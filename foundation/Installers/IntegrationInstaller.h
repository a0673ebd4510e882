// SPDX-License-Identifier: MIT
// Binds the platform integrations of the project context: the review prompt
// (NativeRateUsInstaller), then the start-up of the analytics-and-configuration service,
// FirebaseService, a single under its interfaces and its own type, made at once (so the
// service starts when the context has installed).
#pragma once

#include "platform/Installer.h"

namespace Installers {

class IntegrationInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
};

}  // namespace Installers
