// SPDX-License-Identifier: MIT
// Binds the support messenger's geolocation lookup, GeolocationManager, as a single.
#pragma once

#include "platform/MonoInstaller.h"

namespace Installers {

class GeolocationInstaller : public platform::MonoInstaller {
 public:
  void InstallBindings() override;
};

}  // namespace Installers
