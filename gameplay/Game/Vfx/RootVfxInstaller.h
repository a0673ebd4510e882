// SPDX-License-Identifier: MIT
// Binds the scene's RootVfxView (the first one in the scene, inactive objects included) and the
// RootVfxController over it.
#pragma once

#include "platform/Installer.h"
#include "platform/TypeOf.h"

namespace Game::Vfx {

class RootVfxInstaller : public platform::Installer {
 public:
  void InstallBindings() override;

  static void Describe(platform::ClassBuilder<RootVfxInstaller>& c) { c.Name("Game.Vfx.RootVfxInstaller", "Game"); }
};

}  // namespace Game::Vfx
