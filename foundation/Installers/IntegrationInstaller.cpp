// SPDX-License-Identifier: MIT
#include "Installers/IntegrationInstaller.h"

#include "Analytics/FirebaseService.h"
#include "RateUs/NativeRateUsInstaller.h"
#include "platform/DiContainer.h"

namespace Installers {

void IntegrationInstaller::InstallBindings() {
  Container().Install<RateUs::NativeRateUsInstaller>();
  Container().BindInterfacesAndSelfTo<Analytics::FirebaseService>().AsSingle().NonLazy();
}

}  // namespace Installers
