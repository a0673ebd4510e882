// SPDX-License-Identifier: MIT
#include "ui/Registration.h"
#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"
#include "platform/TypeRegistry.h"
#include "ui/Ads/Service/AdsDebugController.h"
#include "ui/Ads/Service/AdsDebugView.h"
#include "ui/Core/SupportMessenger/SupportSettings.h"
#include "ui/Core/UI/Control/NonDrawingGraphic.h"
#include "ui/Core/UI/Control/SimpleToggle.h"
#include "ui/Core/UI/Control/SwitchToggle.h"
#include "ui/DefaultNamespace/MaskableProgress.h"
#include "ui/GDPR/ClickableLink.h"
#include "ui/GDPR/CustomToggle.h"
#include "ui/GDPR/GdprInterfaceView.h"
#include "ui/GDPR/GdprRoot.h"
#include "ui/GDPR/PrivacySettingsWindowView.h"
#include "ui/Game/UI/Window/NumberedPanel.h"
#include "ui/Notifications/NotificationManager.h"
#include "ui/QuillonCommon/Common/Ui/PageIndicator.h"
#include "ui/UI/Animation/ErrorElementAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/BossTitleShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/HealthBarShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/KIllCounterBounceAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/KillCounterShowHideAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/LevelNumberShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/TimingTapWidgetShowAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/InfinitySwipeShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/LevelLabelShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/NotifyLoopAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/SettingsButtonShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/ShopButtonShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/SwipeToPlayShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/WorldProgressShowHideAnimation.h"
#include "ui/UI/Animation/MoneyAnimation.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/BackgroundAlphaAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/ClaimX2ButtonAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/DeathScreenAnimation/SkullIconAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/StatsPanelAnimation.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/SuccessScreenMoneyAnimation.h"
#include "ui/UI/Animation/RotationAnimation.h"
#include "ui/UI/Animation/ScreenAnimator.h"
#include "ui/UI/Animation/ShopAnimations/ButtonBounceLoopAnimation.h"
#include "ui/UI/GameScreen/GameScreenWindowView.h"
#include "ui/UI/Hud/HudView.h"
#include "ui/UI/MainScreen/MainScreenWindowView.h"
#include "ui/UI/Service/SafeArea.h"
#include "ui/UI/Widget/DebugWindget/DebugButton.h"
#include "ui/UI/Widget/DebugWindget/DebugWidgetView.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Widget/ResourceWidget/ResourceWidgetView.h"
#include "ui/UI/Widget/TimingTapWidget.h"
#include "ui/UI/Widget/WorldProgressTrackerItem.h"
#include "ui/UI/Widget/WorldProgressTrackerWidget.h"
#include "ui/UI/Windows/AppUpdateWindow/AppUpdateWindowView.h"
#include "ui/UI/Windows/GameScreenWindow/LevelItem.h"
#include "ui/UI/Windows/GameScreenWindow/StageBar.h"
#include "ui/UI/Windows/GameScreenWindow/StageItem.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"
#include "ui/UI/Windows/NoAdsWindow/NoAdsWindowView.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowView.h"
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowView.h"
#include "ui/UI/Windows/Settings/SettingsWidgetView.h"
#include "ui/UI/Windows/Settings/SettingsWindowView.h"
#include "ui/UI/Windows/ShopWindow/ShopCategory/ShopCategoryView.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemView.h"
#include "ui/UI/Windows/ShopWindow/ShopTabController.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowView.h"
#include "ui/UI/Windows/SkinPreviewPicture/SkinPreviewPicture.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"
#include "ui/UI/Windows/TimeBasedRewardWindow/TimeBasedRewardWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsSystemInstaller.h"
#include "ui/UI/Windows/WindowsController/WindowsViewContainer.h"

namespace UI {

// Enters each type in one of three platform registries through a Register call that takes only a
// template argument. The calls run straight through with no guard, so a second run repeats them
// all and relies on the registries to accept that. Types such as PageIndicator give their file
// name and fields in a static Describe; that text name is separate from the C++ name used here. A
// new scene type therefore needs its header, its line in this list and a Describe whose name
// matches the files.
void RegisterSceneTypes() {
  // The window system.
  platform::InstallerRegistry::Register<Windows::WindowsController::WindowsSystemInstaller>();
  // Goes to TypeRegistry, as does SupportSettings further down, while the installer above has a
  // registry of its own and the other entries go to ComponentRegistry. A line copied for a new
  // type must keep the registry that fits the type.
  platform::TypeRegistry::Register<Windows::WindowsController::WindowsViewContainer>();
  // ShowScreenAnimatorCommand and HideScreenAnimatorCommand hold a reference to this component and
  // call its AnimateShow and AnimateHide, which is why it belongs with the window system and not
  // with the single-element tweens.
  platform::ComponentRegistry::Register<Animation::ScreenAnimator>();
  // Windows of the meta-game, as stand-ins until their own screens are built.
  platform::ComponentRegistry::Register<Windows::LevelRewardWindow::LevelRewardWindowView>();
  // The include list has LevelSkinItemWindowController.h but no header named after this view, so
  // the type reaches this line through another header. The same goes for the level-reward,
  // skin-progress, time-based-reward and in-game-shop views; bear this in mind before dropping a
  // controller include as unused.
  platform::ComponentRegistry::Register<Windows::LevelSkinItemWindow::LevelSkinItemWindowView>();
  platform::ComponentRegistry::Register<Windows::SkinProgressWindow::SkinProgressWindowView>();
  // The class sits directly in Windows although its header has a SkinPreviewPicture folder. One
  // scope cannot hold a class and a namespace of the same name, so the folder has no namespace to
  // match it.
  platform::ComponentRegistry::Register<Windows::SkinPreviewPicture>();
  platform::ComponentRegistry::Register<Windows::TimeBasedRewardWindow::TimeBasedRewardWindowView>();
  // The skin shop: its window, tabs, page areas and cells.
  platform::ComponentRegistry::Register<Windows::ShopWindow::ShopWindowView>();
  platform::ComponentRegistry::Register<Windows::ShopWindow::ShopTabController>();
  platform::ComponentRegistry::Register<Windows::ShopWindow::ShopCategory::ShopCategoryView>();
  platform::ComponentRegistry::Register<Windows::ShopWindow::ShopItem::ShopItemView>();
  // The in-game shop window and its offer cells.
  platform::ComponentRegistry::Register<Windows::InGameShopWindow::InGameShopWindowView>();
  platform::ComponentRegistry::Register<Windows::InGameShopWindow::InGameShopItem::InGameShopItemView>();
  // The reminders scheduled while the game is in the background.
  platform::ComponentRegistry::Register<::Notifications::NotificationManager>();
  // Settings, toggles, support messenger, app update.
  platform::ComponentRegistry::Register<Windows::Settings::SettingsWindowView>();
  platform::ComponentRegistry::Register<Windows::Settings::SettingsWidgetView>();
  // The leading :: starts the lookup at the global namespace. Without it Core would be sought
  // inside UI first, and a UI::Core added later would capture the name.
  platform::ComponentRegistry::Register<::Core::UI::Control::SimpleToggle>();
  platform::ComponentRegistry::Register<::Core::UI::Control::SwitchToggle>();
  platform::ComponentRegistry::Register<Windows::AppUpdateWindow::AppUpdateWindowView>();
  // The one TypeRegistry entry in a run of components, easily lost when neighbouring lines are
  // edited together.
  platform::TypeRegistry::Register<::Core::SupportMessenger::SupportSettings>();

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
  // DeathScreenAnimation is nested inside SuccessScreenAnimations, so the success part of the path
  // has to stay although the entry belongs to the death screen. The include path nests the same
  // way.
  platform::ComponentRegistry::Register<
      Animation::ResultScreenAnimations::SuccessScreenAnimations::DeathScreenAnimation::SkullIconAnimation>();
  // The game screen: its view, the timing tap, the unused stage bar and the game-screen element
  // tweens (the kill counter's show and hide is registered with the main screen's family).
  platform::ComponentRegistry::Register<GameScreen::GameScreenWindowView>();
  platform::ComponentRegistry::Register<Widget::TimingTapWidget>();
  platform::ComponentRegistry::Register<Windows::GameScreenWindow::StageBar>();
  platform::ComponentRegistry::Register<Windows::GameScreenWindow::StageItem>();
  // StageBar, StageItem and LevelItem live in Windows::GameScreenWindow, while the screen's own
  // view lives in GameScreen, directly under UI. The two names are close but not interchangeable.
  platform::ComponentRegistry::Register<Windows::GameScreenWindow::LevelItem>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::BossTitleShowAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::HealthBarShowAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::KIllCounterBounceAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::LevelNumberShowAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::TimingTapWidgetShowAnimation>();

  // Widgets.
  platform::ComponentRegistry::Register<Widget::LoadingBarWidget>();

  // Main screen: its view, the progress tracker, the debug level panel and the element tweens.
  platform::ComponentRegistry::Register<MainScreen::MainScreenWindowView>();
  platform::ComponentRegistry::Register<Widget::WorldProgressTrackerWidget>();
  platform::ComponentRegistry::Register<Widget::WorldProgressTrackerItem>();
  // DebugWindget is the spelling of both the namespace and the folder and has to be repeated
  // exactly, although the view on the next line is spelt DebugWidgetView.
  platform::ComponentRegistry::Register<Widget::DebugWindget::DebugButton>();
  platform::ComponentRegistry::Register<Widget::DebugWindget::DebugWidgetView>();
  platform::ComponentRegistry::Register<Animation::MainScreenAnimations::InfinitySwipeShowHideAnimation>();
  platform::ComponentRegistry::Register<Animation::MainScreenAnimations::LevelLabelShowHideAnimation>();
  platform::ComponentRegistry::Register<Animation::MainScreenAnimations::SettingsButtonShowHideAnimation>();
  platform::ComponentRegistry::Register<Animation::MainScreenAnimations::ShopButtonShowHideAnimation>();
  platform::ComponentRegistry::Register<Animation::MainScreenAnimations::SwipeToPlayShowHideAnimation>();
  platform::ComponentRegistry::Register<Animation::MainScreenAnimations::WorldProgressShowHideAnimation>();
  platform::ComponentRegistry::Register<Animation::MainScreenAnimations::NotifyLoopAnimation>();
  // Qualified with GameScreenAnimations, unlike the lines above it: only its place in this list
  // follows the main screen, not its namespace or header folder.
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::KillCounterShowHideAnimation>();
  // Head-up display, small widgets, no-ads window, safe area, standalone element tweens.
  platform::ComponentRegistry::Register<Hud::HudView>();
  platform::ComponentRegistry::Register<Widget::ResourceWidget::ResourceWidgetView>();
  // This type is in the global namespace, hence :: directly before its name; DefaultNamespace is
  // only the header's folder.
  platform::ComponentRegistry::Register<::MaskableProgress>();
  // Works without a leading :: because a lookup that finds no QuillonCommon inside UI goes on to
  // the global namespace.
  platform::ComponentRegistry::Register<QuillonCommon::Common::Ui::PageIndicator>();
  // The UI in this path is a namespace inside Game, distinct from the UI that holds this function.
  // Templates know the type by the text name Game.UI.Window.NumberedPanel.
  platform::ComponentRegistry::Register<::Game::UI::Window::NumberedPanel>();
  platform::ComponentRegistry::Register<Windows::NoAdsWindow::NoAdsWindowView>();
  // Found as UI::Service::SafeArea. The Ads::Service of the entries below is another namespace and
  // is written from the root.
  platform::ComponentRegistry::Register<Service::SafeArea>();
  platform::ComponentRegistry::Register<::Core::UI::Control::NonDrawingGraphic>();
  platform::ComponentRegistry::Register<Animation::ErrorElementAnimation>();
  platform::ComponentRegistry::Register<Animation::RotationAnimation>();
  platform::ComponentRegistry::Register<Animation::ShopAnimations::ButtonBounceLoopAnimation>();
  // The advertisement check scene (opened by no game code).
  platform::ComponentRegistry::Register<::Ads::Service::AdsDebugView>();
  // Here the controller is itself a registered component beside its view, in contrast to the
  // privacy window, whose controller is a plain class.
  platform::ComponentRegistry::Register<::Ads::Service::AdsDebugController>();
  // The consent windows and their controls.
  platform::ComponentRegistry::Register<::GDPR::CustomToggle>();
  platform::ComponentRegistry::Register<::GDPR::ClickableLink>();
  platform::ComponentRegistry::Register<::GDPR::GdprInterfaceView>();
  // Only the view has an entry. PrivacySettingsWindowController is no component and takes its
  // model, links, view and canvas through its constructor, so code has to build it around an
  // existing view. The view's two switches are CustomToggle components, which have their own entry
  // above.
  platform::ComponentRegistry::Register<::GDPR::PrivacySettingsWindowView>();
  platform::ComponentRegistry::Register<::GDPR::GdprRoot>();
}

}  // namespace UI
