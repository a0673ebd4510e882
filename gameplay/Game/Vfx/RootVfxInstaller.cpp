// SPDX-License-Identifier: MIT
#include "Game/Vfx/RootVfxInstaller.h"

#include "Game/Vfx/RootVfxController.h"
#include "Game/Vfx/RootVfxView.h"
#include "platform/DiContainer.h"

namespace Game::Vfx {

void RootVfxInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  container.Bind<RootVfxView>().FromComponentInHierarchy().AsSingle();
  container.Bind<RootVfxController>().AsSingle();
}

}  // namespace Game::Vfx
