// SPDX-License-Identifier: MIT
#include "ui/Registration.h"

#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"
#include "platform/TypeRegistry.h"
#include "ui/UI/Animation/MoneyAnimation.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/BackgroundAlphaAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/ClaimX2ButtonAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/DeathScreenAnimation/SkullIconAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/StatsPanelAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/SuccessScreenMoneyAnimation.h"
#include "ui/UI/Animation/ScreenAnimator.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowView.h"
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowView.h"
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

  // The result windows, the coin fly, the button fade-in and the result-screen element tweens.
  platform::ComponentRegistry::Register<Windows::ResultWindows::ResultSuccessWindowView>();
  platform::ComponentRegistry::Register<Windows::ResultWindows::ResultDeathWindowView>();
  platform::ComponentRegistry::Register<Animation::MoneyAnimation>();
  platform::ComponentRegistry::Register<Animation::NoThanksAnimation::AlphaAnimationController>();
  platform::ComponentRegistry::Register<
      Animation::ResultScreenAnimations::SuccessScreenAnimations::BackgroundAlphaAnimation>();
  platform::ComponentRegistry::Register<
      Animation::ResultScreenAnimations::SuccessScreenAnimations::ClaimX2ButtonAnimation>();
  platform::ComponentRegistry::Register<
      Animation::ResultScreenAnimations::SuccessScreenAnimations::StatsPanelAnimation>();
  platform::ComponentRegistry::Register<
      Animation::ResultScreenAnimations::SuccessScreenAnimations::SuccessScreenMoneyAnimation>();
  platform::ComponentRegistry::Register<
      Animation::ResultScreenAnimations::SuccessScreenAnimations::DeathScreenAnimation::SkullIconAnimation>();

  // Widgets.
  platform::ComponentRegistry::Register<Widget::LoadingBarWidget>();
}

}  // namespace UI
