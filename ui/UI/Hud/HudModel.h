// SPDX-License-Identifier: MIT
// The head-up display's data: the coins' widget data, and their new count after each wallet
// change (re-raised from the provider).
#pragma once

#include "platform/Ctor.h"
#include "platform/Event.h"
#include "ui/UI/Providers/ResourceWidgetDataProvider.h"
#include "ui/UI/Widget/ResourceWidgetData.h"

namespace UI::Hud {

class HudModel {
 public:
  using InjectCtor = platform::Ctor<Providers::ResourceWidgetDataProvider&>;

  /// The provider must outlive the model.
  explicit HudModel(Providers::ResourceWidgetDataProvider& resourceWidgetDataProvider);
  HudModel(const HudModel&) = delete;
  HudModel& operator=(const HudModel&) = delete;

  /// The new coin count after a wallet change.
  platform::Event<double> UpdateResource;

  /// The provider's data for "coins".
  Widget::ResourceWidgetData GetWidgetData();

 private:
  Providers::ResourceWidgetDataProvider& resourceWidgetDataProvider_;
  platform::ScopedSubscription providerSubscription_;
};

}  // namespace UI::Hud
