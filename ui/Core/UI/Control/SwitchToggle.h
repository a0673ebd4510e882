// SPDX-License-Identifier: MIT
// A toggle shown as a switch: its check mark is drawn while it is on. When it starts it shows
// the state set in its template (without raising onValueChanged: nothing was tapped).
#pragma once

#include <glm/vec2.hpp>

#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "ui/Core/UI/Control/UIToggle.h"

namespace Core::UI::Control {

class SwitchToggle : public UIToggle {
 public:
  platform::Ref<platform::RectTransform> rectTransform;
  platform::Ref<platform::Image> checkMark;
  platform::Ref<platform::Image> background;
  /// Kept with the template for a sliding knob; no operation uses them.
  float targetPosition = 0.f;
  glm::vec2 enabledPosition{0.f};
  glm::vec2 disabledPosition{0.f};
  platform::Tween changeStateTween;

  static void Describe(platform::ClassBuilder<SwitchToggle>& c);

 protected:
  void Start() override;
  /// The check mark's image is enabled while on.
  void SetValue(bool value) override;
};

}  // namespace Core::UI::Control
