// SPDX-License-Identifier: MIT
#include "ui/Registration.h"

#include "platform/ComponentRegistry.h"
#include "ui/Core/UI/Control/NonDrawingGraphic.h"
#include "ui/DefaultNamespace/MaskableProgress.h"
#include "ui/Game/UI/Window/NumberedPanel.h"
#include "ui/QuillonCommon/Common/Ui/PageIndicator.h"
#include "ui/UI/Animation/ErrorElementAnimation.h"
#include "ui/UI/Animation/RotationAnimation.h"
#include "ui/UI/Animation/ShopAnimations/ButtonBounceLoopAnimation.h"
#include "ui/UI/Hud/HudView.h"
#include "ui/UI/Service/SafeArea.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Widget/ResourceWidget/ResourceWidgetView.h"
#include "ui/UI/Windows/NoAdsWindow/NoAdsWindowView.h"

namespace UI {

void RegisterSceneTypes() {
  using platform::ComponentRegistry;
  // Head-up display, small widgets, no-ads window, safe area, standalone element tweens.
  ComponentRegistry::Register<Widget::LoadingBarWidget>();
  ComponentRegistry::Register<Hud::HudView>();
  ComponentRegistry::Register<Widget::ResourceWidget::ResourceWidgetView>();
  ComponentRegistry::Register<::MaskableProgress>();
  ComponentRegistry::Register<QuillonCommon::Common::Ui::PageIndicator>();
  ComponentRegistry::Register<::Game::UI::Window::NumberedPanel>();
  ComponentRegistry::Register<Windows::NoAdsWindow::NoAdsWindowView>();
  ComponentRegistry::Register<Service::SafeArea>();
  ComponentRegistry::Register<::Core::UI::Control::NonDrawingGraphic>();
  ComponentRegistry::Register<Animation::ErrorElementAnimation>();
  ComponentRegistry::Register<Animation::RotationAnimation>();
  ComponentRegistry::Register<Animation::ShopAnimations::ButtonBounceLoopAnimation>();
}

}  // namespace UI
