// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/DiContainer.h"

namespace QuillonCommon::SaveSystem::Installers {

// Binds the save container as a single, so code that registers records and code that reads them
// meet in one registry.
void SaveSystemInstaller::InstallBindings() { Container().Bind<DataContainer>().AsSingle(); }

}  // namespace QuillonCommon::SaveSystem::Installers
