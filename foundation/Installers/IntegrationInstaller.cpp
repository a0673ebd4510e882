// SPDX-License-Identifier: MIT
#include "foundation/Installers/IntegrationInstaller.h"

#include "foundation/RateUs/NativeRateUsInstaller.h"
#include "platform/DiContainer.h"
#include "services/analytics/Analytics/FirebaseService.h"

namespace Installers {

// Runs a nested installer against this container, then adds one eager single, so nothing has to
// resolve FirebaseService for it to be created.
void IntegrationInstaller::InstallBindings() {
  Container().Install<RateUs::NativeRateUsInstaller>();
  Container().BindInterfacesAndSelfTo<Analytics::FirebaseService>().AsSingle().NonLazy();
}

}  // namespace Installers
