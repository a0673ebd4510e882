// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Installers/VibrationInstaller.h"

#include "foundation/Vibration/VibrationController.h"
#include "platform/DiContainer.h"

namespace QuillonCommon::Common::Installers {

// Registers one VibrationController under its own type and its interfaces, so either request
// yields the same object, created without waiting for one.
void VibrationInstaller::InstallBindings() {
  Container().BindInterfacesAndSelfTo<Vibration::VibrationController>().AsSingle().NonLazy();
}

}  // namespace QuillonCommon::Common::Installers
