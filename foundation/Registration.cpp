// SPDX-License-Identifier: MIT
#include "foundation/Registration.h"

#include "foundation/AppVersionComparer/Installer/AppVersionComparerInstaller.h"
#include "foundation/Core/AppEventsBroadcaster.h"
#include "foundation/Core/Atlases/SpriteAtlasesContainer.h"
#include "foundation/Installers/GeolocationInstaller.h"
#include "platform/ComponentRegistry.h"
#include "platform/TypeRegistry.h"

namespace Foundation {

// Puts three types in the platform's component registry and one in its type registry, so that they
// can be found when scene files are loaded. The function keeps no state, so what a repeated call
// does rests on the registries.
void RegisterSceneTypes() {
  platform::ComponentRegistry::Register<Core::AppEventsBroadcaster>();
  platform::TypeRegistry::Register<Core::Atlases::SpriteAtlasesContainer>();
  platform::ComponentRegistry::Register<AppVersionComparer::Installer::AppVersionComparerInstaller>();
  platform::ComponentRegistry::Register<Installers::GeolocationInstaller>();
}

}  // namespace Foundation
