// SPDX-License-Identifier: MIT
// The game scene's services: the advertising entry, the level manager, the object factory and the
// scene's controller, which loads the profile's level when the scene's context starts; and the
// scene's skin preview stage, bound as the instance the scene file names.
#pragma once

#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Installer.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Installers {

class GameSceneInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<GameSceneInstaller>& c);

  /// The scene's preview stage; a scene without one binds none.
  platform::Ref<Game::Skins::SkinPreviewController> skinPreviewController;
};

}  // namespace Installers
