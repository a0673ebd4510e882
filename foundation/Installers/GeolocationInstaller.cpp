// SPDX-License-Identifier: MIT
#include "foundation/Installers/GeolocationInstaller.h"

#include "foundation/QuillonCommon/Common/Geolocation/GeolocationManager.h"
#include "platform/DiContainer.h"

namespace Installers {

// Registers one shared GeolocationManager under its own type, without NonLazy, so this binding
// does not ask for early creation.
void GeolocationInstaller::InstallBindings() {
  Container().Bind<QuillonCommon::Common::Geolocation::GeolocationManager>().AsSingle();
}

}  // namespace Installers
