// SPDX-License-Identifier: MIT
// Binds the support messenger's geolocation lookup, GeolocationManager, as a single.
#pragma once

#include "platform/MonoInstaller.h"
#include "platform/TypeOf.h"

namespace Installers {

class GeolocationInstaller : public platform::MonoInstaller {
 public:
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<GeolocationInstaller>& c) {
    c.Name("Installers.GeolocationInstaller", "Game");
  }
};

}  // namespace Installers
