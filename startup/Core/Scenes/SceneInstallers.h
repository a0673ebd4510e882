// SPDX-License-Identifier: MIT
// The installers of the splash and loading scenes.
#pragma once

#include "platform/Installer.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace UI::Widget {
class LoadingBarWidget;
}

namespace Installers {

/// Marks the run as started from the splash scene (the project's `SceneFlowState`) and binds its
/// flow, created at once.
class SplashSceneInstaller : public platform::Installer {
 public:
  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<SplashSceneInstaller>& c);
};

/// Binds the scene's loading bar and the loading flow, created at once.
class LoadingSceneInstaller : public platform::Installer {
 public:
  /// The bar placed in the loading scene (set in the scene file).
  platform::Ref<UI::Widget::LoadingBarWidget> loadingBarWidget;

  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<LoadingSceneInstaller>& c);
};

}  // namespace Installers
