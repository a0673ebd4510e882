// SPDX-License-Identifier: MIT
#include "Core/Scenes/SceneInstallers.h"

#include <stdexcept>

#include "Core/Scenes/LoadingSceneIniter.h"
#include "Core/Scenes/SplashSceneIniter.h"
#include "Analytics/GameAnalytics.h"
#include "RemoteConfig/GameRemoteConfig.h"
#include "UI/Windows/Settings/SettingsController.h"
#include "UserProfile/ProfileModel.h"
#include "UI/Widget/LoadingBarWidget.h"
#include "platform/DiContainer.h"

namespace Installers {

// Prepares the dependency container for two scenes, the splash and the loading scene. Each
// InstallBindings registers its scene's initer under the interfaces it implements, as one shared
// instance that NonLazy has created without waiting for a request. The loading scene also shares
// its bar widget, which Describe exposes as a field.
void SplashSceneInstaller::InstallBindings() {
  IsStartedFromSplash = true;
  Container().BindInterfacesTo<Core::Scenes::SplashSceneIniter>().AsSingle().NonLazy();
}

void SplashSceneInstaller::Describe(platform::ClassBuilder<SplashSceneInstaller>& c) {
  c.Name("Installers.SplashSceneInstaller", "Game");
}

void LoadingSceneInstaller::InstallBindings() {
  // Checked before the first binding, so a missing widget stops the install with a clear message
  // and leaves nothing half bound.
  if (!loadingBarWidget) throw std::runtime_error("LoadingSceneInstaller has no loading bar set");
  // Binds the widget that already exists, so the container hands out this one and does not create
  // another.
  Container().Bind<UI::Widget::LoadingBarWidget>().FromInstance(loadingBarWidget);
  Container().BindInterfacesTo<Core::Scenes::LoadingSceneIniter>().AsSingle().NonLazy();
}

void LoadingSceneInstaller::Describe(platform::ClassBuilder<LoadingSceneInstaller>& c) {
  c.Name("Installers.LoadingSceneInstaller", "Game");
  c.Field("loadingBarWidget", &LoadingSceneInstaller::loadingBarWidget);
}

}  // namespace Installers
