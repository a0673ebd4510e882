// SPDX-License-Identifier: MIT
#include "gameplay/Game/Vfx/RootVfxInstaller.h"

#include "gameplay/Game/Vfx/RootVfxController.h"
#include "gameplay/Game/Vfx/RootVfxView.h"
#include "platform/DiContainer.h"

namespace Game::Vfx {

// Binds the view found in the scene together with the single controller, whose constructor takes a
// reference to that view.
void RootVfxInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  container.Bind<RootVfxView>().FromComponentInHierarchy().AsSingle();
  container.Bind<RootVfxController>().AsSingle();
}

}  // namespace Game::Vfx
