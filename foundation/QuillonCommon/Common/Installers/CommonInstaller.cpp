// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Installers/CommonInstaller.h"

#include "foundation/QuillonCommon/Common/Controller/GameController.h"
#include "platform/DiContainer.h"

namespace QuillonCommon::Common::Installers {

// Tells the container how to supply GameController; nothing is created here, since without NonLazy
// the object waits for its first request.
void CommonInstaller::InstallBindings() {
  Container().Bind<Controller::GameController>().FromNewComponentOnNewGameObject().AsSingle();
}

}  // namespace QuillonCommon::Common::Installers
