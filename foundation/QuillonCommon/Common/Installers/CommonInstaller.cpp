// SPDX-License-Identifier: MIT
#include "QuillonCommon/Common/Installers/CommonInstaller.h"

#include "QuillonCommon/Common/Controller/GameController.h"
#include "platform/DiContainer.h"

namespace QuillonCommon::Common::Installers {

void CommonInstaller::InstallBindings() {
  Container().Bind<Controller::GameController>().FromNewComponentOnNewGameObject().AsSingle();
}

}  // namespace QuillonCommon::Common::Installers
