// SPDX-License-Identifier: MIT
#include "ui/Registration.h"

#include "platform/ComponentRegistry.h"
#include "ui/UI/Animation/GameScreenAnimations/KillCounterShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/InfinitySwipeShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/LevelLabelShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/NotifyLoopAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/SettingsButtonShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/ShopButtonShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/SwipeToPlayShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/WorldProgressShowHideAnimation.h"
#include "ui/UI/MainScreen/MainScreenWindowView.h"
#include "ui/UI/Widget/DebugWindget/DebugButton.h"
#include "ui/UI/Widget/DebugWindget/DebugWidgetView.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Widget/WorldProgressTrackerItem.h"
#include "ui/UI/Widget/WorldProgressTrackerWidget.h"

namespace UI {

void RegisterSceneTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<Widget::LoadingBarWidget>();

  // Main screen: its view, the progress tracker, the debug level panel and the element tweens.
  ComponentRegistry::Register<MainScreen::MainScreenWindowView>();
  ComponentRegistry::Register<Widget::WorldProgressTrackerWidget>();
  ComponentRegistry::Register<Widget::WorldProgressTrackerItem>();
  ComponentRegistry::Register<Widget::DebugWindget::DebugButton>();
  ComponentRegistry::Register<Widget::DebugWindget::DebugWidgetView>();
  ComponentRegistry::Register<Animation::MainScreenAnimations::InfinitySwipeShowHideAnimation>();
  ComponentRegistry::Register<Animation::MainScreenAnimations::LevelLabelShowHideAnimation>();
  ComponentRegistry::Register<Animation::MainScreenAnimations::SettingsButtonShowHideAnimation>();
  ComponentRegistry::Register<Animation::MainScreenAnimations::ShopButtonShowHideAnimation>();
  ComponentRegistry::Register<Animation::MainScreenAnimations::SwipeToPlayShowHideAnimation>();
  ComponentRegistry::Register<Animation::MainScreenAnimations::WorldProgressShowHideAnimation>();
  ComponentRegistry::Register<Animation::MainScreenAnimations::NotifyLoopAnimation>();
  ComponentRegistry::Register<Animation::GameScreenAnimations::KillCounterShowHideAnimation>();
}

}  // namespace UI
