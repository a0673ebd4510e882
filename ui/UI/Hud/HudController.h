// SPDX-License-Identifier: MIT
// Keeps the head-up coin counter in step with the wallet: when the interface scene's services
// initialise it draws the current coin count, and after every tracked wallet change the new one
// (so the label changes when coins are credited or spent, not when a coin-fly starts).
#pragma once

#include <glm/vec3.hpp>

#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Object.h"
#include "ui/UI/Hud/HudModel.h"
#include "ui/UI/Hud/HudView.h"

namespace UI::Hud {

class HudController : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<HudView&, HudModel&>;

  /// The model must outlive the controller; the view is a scene object and is checked at use.
  HudController(HudView& hudView, HudModel& hudModel);

  /// Subscribes to the model and draws the current coin count.
  void Initialize() override;
  /// Ends the subscription to the model.
  void Dispose() override;

  /// The coin label's world position (screen pixels): where flying coins land.
  glm::vec3 MoneyBarPosition() const;
  /// Makes the coin label jump (its animator's "Bounce" trigger).
  void Bounce();

 private:
  Widget::ResourceWidget::ResourceWidgetView* CoinWidget() const;

  platform::Ref<HudView> hudView_;
  HudModel& hudModel_;
  platform::ScopedSubscription modelSubscription_;
};

}  // namespace UI::Hud
