// SPDX-License-Identifier: MIT
#include "ui/UI/Hud/HudModel.h"

#include "foundation/QuillonCommon/UserProfile/Scripts/Currencies.h"

namespace UI::Hud {

// Passes coin data from the provider to the head-up display: changes are raised again as
// UpdateResource, and GetWidgetData asks the provider at each call, as no count is kept here.
HudModel::HudModel(Providers::ResourceWidgetDataProvider& resourceWidgetDataProvider)
    : resourceWidgetDataProvider_(resourceWidgetDataProvider) {
  providerSubscription_ = resourceWidgetDataProvider_.UpdateResource.SubscribeScoped(
      [this](double count) { UpdateResource.Invoke(count); });
}

Widget::ResourceWidgetData HudModel::GetWidgetData() {
  return resourceWidgetDataProvider_.GetWidgetData(QuillonCommon::UserProfile::Scripts::Currencies::COINS);
}

}  // namespace UI::Hud
