// SPDX-License-Identifier: MIT
#include "AppVersionComparer/Installer/AppVersionComparerInstaller.h"

#include "AppVersionComparer/AppVersionComparerService.h"
#include "platform/DiContainer.h"

namespace AppVersionComparer::Installer {

void AppVersionComparerInstaller::InstallBindings() {
  Container().Bind<AppVersionComparerService>().AsSingle();
}

}  // namespace AppVersionComparer::Installer
