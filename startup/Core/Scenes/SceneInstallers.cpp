// SPDX-License-Identifier: MIT
#include "startup/Core/Scenes/SceneInstallers.h"

#include <stdexcept>

#include "foundation/Core/Scenes/SceneFlowState.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/DiContainer.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "startup/Core/Scenes/LoadingSceneIniter.h"
#include "startup/Core/Scenes/SplashSceneIniter.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Windows/Settings/SettingsController.h"

namespace Installers {

// Connects the splash and loading scenes to their start-up flows. Each installer binds its flow by
// its interfaces only, as a single instance made without waiting for a request, since no other
// binding here asks for it; the container then starts it through Initialize. The splash installer
// first marks the run in the shared scene-flow state.
void SplashSceneInstaller::InstallBindings() {
  Container().Resolve<Core::Scenes::SceneFlowState>().MarkStartedFromSplash();
  Container().BindInterfacesTo<Core::Scenes::SplashSceneIniter>().AsSingle().NonLazy();
}

void SplashSceneInstaller::Describe(platform::ClassBuilder<SplashSceneInstaller>& c) {
  c.Name("Installers.SplashSceneInstaller", "Game");
}

void LoadingSceneInstaller::InstallBindings() {
  // Checked here because the loading flow takes the bar by reference and cannot work without one;
  // the message names the missing scene setting.
  if (!loadingBarWidget) throw std::runtime_error("LoadingSceneInstaller has no loading bar set");
  Container().Bind<UI::Widget::LoadingBarWidget>().FromInstance(loadingBarWidget);
  Container().BindInterfacesTo<Core::Scenes::LoadingSceneIniter>().AsSingle().NonLazy();
}

void LoadingSceneInstaller::Describe(platform::ClassBuilder<LoadingSceneInstaller>& c) {
  c.Name("Installers.LoadingSceneInstaller", "Game");
  c.Field("loadingBarWidget", &LoadingSceneInstaller::loadingBarWidget);
}

}  // namespace Installers
