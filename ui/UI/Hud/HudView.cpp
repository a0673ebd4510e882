// SPDX-License-Identifier: MIT
#include "ui/UI/Hud/HudView.h"

#include "platform/Transform.h"

namespace UI::Hud {

// Forwards head-up calls to the coin widget and does nothing when its reference is empty. Drawing
// hands over the whole data, an update just the count. Only the position has a fallback, the
// view's own transform.
void HudView::DrawResourceWidget(const Widget::ResourceWidgetData& data) {
  if (auto* widget = resourceWidgetView.Get()) widget->Draw(data);
}

void HudView::UpdateResourceWidgetValue(double count) {
  if (auto* widget = resourceWidgetView.Get()) widget->UpdateView(count);
}

void HudView::Bounce() {
  if (auto* widget = resourceWidgetView.Get()) widget->Bounce();
}

glm::vec3 HudView::MoneyBarPosition() const {
  if (const auto* widget = resourceWidgetView.Get()) return widget->LabelPosition();
  return GetTransform().Position();
}

void HudView::Describe(platform::ClassBuilder<HudView>& c) {
  c.Name("UI.Hud.HudView", "Game");
  c.Field("resourceWidgetView", &HudView::resourceWidgetView);
}

}  // namespace UI::Hud
