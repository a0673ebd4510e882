// SPDX-License-Identifier: MIT
#include "foundation/AppVersionComparer/Installer/AppVersionComparerInstaller.h"

#include "foundation/AppVersionComparer/AppVersionComparerService.h"
#include "platform/DiContainer.h"

namespace AppVersionComparer::Installer {

// Binds the comparison service as one shared instance, to be built from the configuration that its
// InjectCtor names.
void AppVersionComparerInstaller::InstallBindings() { Container().Bind<AppVersionComparerService>().AsSingle(); }

}  // namespace AppVersionComparer::Installer
