// SPDX-License-Identifier: MIT
#include "ui/UI/Hud/HudController.h"

#include "platform/Log.h"

namespace UI::Hud {

// Puts the wallet's coin count on the head-up widget: Initialize draws the first value, and later
// ones arrive through the model's event. CoinWidget looks the widget up afresh for each use, so
// without a view or widget an update or a bounce does nothing.
HudController::HudController(HudView& hudView, HudModel& hudModel) : hudView_(&hudView), hudModel_(hudModel) {}

Widget::ResourceWidget::ResourceWidgetView* HudController::CoinWidget() const {
  HudView* view = hudView_.Get();
  return view ? view->resourceWidgetView.Get() : nullptr;
}

void HudController::Initialize() {
  // Subscribed before the first read, so a change raised in between still reaches the label.
  modelSubscription_ = hudModel_.UpdateResource.SubscribeScoped([this](double count) {
    if (auto* widget = CoinWidget()) widget->UpdateView(count);
  });
  const Widget::ResourceWidgetData data = hudModel_.GetWidgetData();
  if (auto* widget = CoinWidget())
    widget->UpdateView(data.Count);
  else
    platform::Log::Warning("HudController: the head-up view has no resource widget; the coins are not shown");
}

void HudController::Dispose() { modelSubscription_.Reset(); }

glm::vec3 HudController::MoneyBarPosition() const {
  if (auto* widget = CoinWidget()) return widget->LabelPosition();
  // With a view but no widget this gives the view's own position; with neither, the origin.
  if (HudView* view = hudView_.Get()) return view->MoneyBarPosition();
  return glm::vec3(0.f);
}

void HudController::Bounce() {
  if (auto* widget = CoinWidget()) widget->Bounce();
}

}  // namespace UI::Hud
