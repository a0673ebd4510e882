// SPDX-License-Identifier: MIT
// The same binding as QuillonCommon::SaveSystem::Installers::SaveSystemInstaller, under the
// name that some scenes use for it.
#pragma once

#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"

namespace DefaultNamespace {

class SaveSystemInstaller : public QuillonCommon::SaveSystem::Installers::SaveSystemInstaller {};

}  // namespace DefaultNamespace
