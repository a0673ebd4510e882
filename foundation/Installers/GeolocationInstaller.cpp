// SPDX-License-Identifier: MIT
#include "Installers/GeolocationInstaller.h"

#include "QuillonCommon/Common/Geolocation/GeolocationManager.h"
#include "platform/DiContainer.h"

namespace Installers {

void GeolocationInstaller::InstallBindings() {
  Container().Bind<QuillonCommon::Common::Geolocation::GeolocationManager>().AsSingle();
}

}  // namespace Installers
