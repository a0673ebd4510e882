// SPDX-License-Identifier: MIT
#include "QuillonCommon/Common/Installers/VibrationInstaller.h"

#include "Vibration/VibrationController.h"
#include "platform/DiContainer.h"

namespace QuillonCommon::Common::Installers {

void VibrationInstaller::InstallBindings() {
  Container().BindInterfacesAndSelfTo<Vibration::VibrationController>().AsSingle().NonLazy();
}

}  // namespace QuillonCommon::Common::Installers
