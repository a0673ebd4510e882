// SPDX-License-Identifier: MIT
#include "startup/Installers/UiSceneInstaller.h"

#include "platform/DiContainer.h"
#include "ui/UI/Animation/MoneyAnimationController.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"

namespace Installers {

void UiSceneInstaller::InstallBindings() {
  [[maybe_unused]] platform::DiContainer& container = Container();
  // 1. Windows: the support messenger, the windows' models.
  container.BindInterfacesAndSelfTo<UI::Windows::ResultWindows::ResultScreenWindowModel>().AsSingle();
  // 2. Head-up display.
  // 3. Animation.
  container.BindInterfacesAndSelfTo<UI::Animation::MoneyAnimationController>().AsSingle();
  // 4. Debug widget.
}

void UiSceneInstaller::Describe(platform::ClassBuilder<UiSceneInstaller>& c) {
  c.Name("Installers.UiSceneInstaller", "Game");
  c.Field("debugWidgetView", &UiSceneInstaller::debugWidgetView);
}

}  // namespace Installers
