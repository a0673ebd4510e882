// SPDX-License-Identifier: MIT
// The head-up display of the interface scene: the coin counter, always shown over the windows.
// Each operation forwards to the counter's widget view (the controller calls that directly).
#pragma once

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"
#include "ui/UI/Widget/ResourceWidget/ResourceWidgetView.h"
#include "ui/UI/Widget/ResourceWidgetData.h"

namespace UI::Hud {

class HudView : public platform::Component {
 public:
  /// Set in the template.
  platform::Ref<Widget::ResourceWidget::ResourceWidgetView> resourceWidgetView;

  void DrawResourceWidget(const Widget::ResourceWidgetData& data);
  void UpdateResourceWidgetValue(double count);
  void Bounce();
  /// The coin label's world position; the view's own without a widget.
  glm::vec3 MoneyBarPosition() const;

  static void Describe(platform::ClassBuilder<HudView>& c);
};

}  // namespace UI::Hud
