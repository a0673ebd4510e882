// SPDX-License-Identifier: MIT
#include "startup/Installers/UiSceneInstaller.h"

#include "platform/DiContainer.h"
#include "platform/IInitializable.h"
#include "ui/Core/SupportMessenger/AndroidSupportMessenger.h"
#include "ui/UI/Animation/MoneyAnimationController.h"
#include "ui/UI/GameScreen/GameScreenWindowModel.h"
#include "ui/UI/Hud/HudController.h"
#include "ui/UI/Hud/HudModel.h"
#include "ui/UI/Hud/HudView.h"
#include "ui/UI/MainScreen/MainScreenWindowModel.h"
#include "ui/UI/Widget/DebugWindget/DebugWidgetController.h"
#include "ui/UI/Widget/DebugWindget/DebugWidgetView.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowModel.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowModel.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowModel.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowModel.h"

namespace Installers {

// Binds the interface scene's services as single instances, apart from the debug view, which is an
// object the scene already holds. The support messenger is created at once, while the other
// services wait for the first request. HudView is not constructed but looked up in the scene's
// hierarchy, so the scene has to contain one. The debug widget's controller is bound only together
// with its view.
void UiSceneInstaller::InstallBindings() {
  platform::DiContainer& container = Container();
  // 1. Windows: the support messenger, the windows' models.
  container.Bind<::Core::SupportMessenger::SupportMessenger, platform::IInitializable>()
      .To<::Core::SupportMessenger::AndroidSupportMessenger>()
      .AsSingle()
      .NonLazy();
  // Models bound with their interfaces can also be found by code that collects an interface; those
  // bound with plain Bind answer to their class alone.
  container.BindInterfacesAndSelfTo<UI::Windows::ResultWindows::ResultScreenWindowModel>().AsSingle();
  container.Bind<UI::MainScreen::MainScreenWindowModel>().AsSingle();
  container.Bind<UI::Windows::LevelRewardWindow::LevelRewardWindowModel>().AsSingle();
  container.BindInterfacesAndSelfTo<UI::GameScreen::GameScreenWindowModel>().AsSingle();
  container.Bind<UI::Windows::ShopWindow::ShopWindowModel>().AsSingle();
  // The skin progress and level skin item windows' models.
  container.Bind<UI::Windows::SkinProgressWindow::SkinProgressWindowModel>().AsSingle();
  container.Bind<UI::Windows::LevelSkinItemWindow::LevelSkinItemWindowModel>().AsSingle();
  // 2. Head-up display.
  container.Bind<UI::Hud::HudView>().AsSingle().FromComponentInHierarchy();
  container.Bind<UI::Hud::HudModel>().AsSingle();
  container.BindInterfacesAndSelfTo<UI::Hud::HudController>().AsSingle();
  // 3. Animation.
  container.BindInterfacesAndSelfTo<UI::Animation::MoneyAnimationController>().AsSingle();
  // 4. Debug widget.
  if (debugWidgetView) {
    // The view must be bound along with the controller, and both stay out when the scene sets no
    // view, so nothing may depend on either without allowing for that.
    container.Bind<UI::Widget::DebugWindget::DebugWidgetView>().FromInstance(debugWidgetView);
    container.BindInterfacesAndSelfTo<UI::Widget::DebugWindget::DebugWidgetController>().AsSingle();
  }
}

void UiSceneInstaller::Describe(platform::ClassBuilder<UiSceneInstaller>& c) {
  c.Name("Installers.UiSceneInstaller", "Game");
  // Scene files refer to the field by this text, so renaming it means changing them too.
  c.Field("debugWidgetView", &UiSceneInstaller::debugWidgetView);
}

}  // namespace Installers
