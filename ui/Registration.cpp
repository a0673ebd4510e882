// SPDX-License-Identifier: MIT
#include "ui/Registration.h"

#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"
#include "platform/TypeRegistry.h"
#include "ui/Core/SupportMessenger/SupportSettings.h"
#include "ui/Core/UI/Control/SimpleToggle.h"
#include "ui/Core/UI/Control/SwitchToggle.h"
#include "ui/UI/Animation/ScreenAnimator.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Windows/AppUpdateWindow/AppUpdateWindowView.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"
#include "ui/UI/Windows/Settings/SettingsWidgetView.h"
#include "ui/UI/Windows/Settings/SettingsWindowView.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"
#include "ui/UI/Windows/TimeBasedRewardWindow/TimeBasedRewardWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsSystemInstaller.h"
#include "ui/UI/Windows/WindowsController/WindowsViewContainer.h"

namespace UI {

void RegisterSceneTypes() {
  // The window system.
  platform::InstallerRegistry::Register<Windows::WindowsController::WindowsSystemInstaller>();
  platform::TypeRegistry::Register<Windows::WindowsController::WindowsViewContainer>();
  platform::ComponentRegistry::Register<Animation::ScreenAnimator>();
  // Windows of the meta-game, as stand-ins until their own screens are built.
  platform::ComponentRegistry::Register<Windows::LevelRewardWindow::LevelRewardWindowView>();
  platform::ComponentRegistry::Register<Windows::ShopWindow::ShopWindowView>();
  platform::ComponentRegistry::Register<Windows::LevelSkinItemWindow::LevelSkinItemWindowView>();
  platform::ComponentRegistry::Register<Windows::SkinProgressWindow::SkinProgressWindowView>();
  platform::ComponentRegistry::Register<Windows::InGameShopWindow::InGameShopWindowView>();
  platform::ComponentRegistry::Register<Windows::TimeBasedRewardWindow::TimeBasedRewardWindowView>();
  // Settings, toggles, support messenger, app update.
  platform::ComponentRegistry::Register<Windows::Settings::SettingsWindowView>();
  platform::ComponentRegistry::Register<Windows::Settings::SettingsWidgetView>();
  platform::ComponentRegistry::Register<Core::UI::Control::SimpleToggle>();
  platform::ComponentRegistry::Register<Core::UI::Control::SwitchToggle>();
  platform::ComponentRegistry::Register<Windows::AppUpdateWindow::AppUpdateWindowView>();
  platform::TypeRegistry::Register<::Core::SupportMessenger::SupportSettings>();

  // Widgets.
  platform::ComponentRegistry::Register<Widget::LoadingBarWidget>();
}

}  // namespace UI
