// SPDX-License-Identifier: MIT
#include "startup/Installers/UiSceneInstaller.h"

#include "platform/DiContainer.h"
#include "platform/IInitializable.h"
#include "ui/Core/SupportMessenger/AndroidSupportMessenger.h"

namespace Installers {

void UiSceneInstaller::InstallBindings() {
  [[maybe_unused]] platform::DiContainer& container = Container();
  // 1. Windows: the support messenger, the windows' models.
  container.Bind<Core::SupportMessenger::SupportMessenger, platform::IInitializable>()
      .To<Core::SupportMessenger::AndroidSupportMessenger>()
      .AsSingle()
      .NonLazy();
  // 2. Head-up display.
  // 3. Animation.
  // 4. Debug widget.
}

void UiSceneInstaller::Describe(platform::ClassBuilder<UiSceneInstaller>& c) {
  c.Name("Installers.UiSceneInstaller", "Game");
  c.Field("debugWidgetView", &UiSceneInstaller::debugWidgetView);
}

}  // namespace Installers
