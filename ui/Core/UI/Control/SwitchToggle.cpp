// SPDX-License-Identifier: MIT
#include "ui/Core/UI/Control/SwitchToggle.h"

namespace Core::UI::Control {

// Shows the state by enabling or disabling the check mark's image. Start pushes the template's
// isOn through SetValue, so the image agrees with it before the first tap.
void SwitchToggle::Start() { SetIsOnWithoutNotify(isOn); }

void SwitchToggle::SetValue(bool value) {
  if (auto* image = checkMark.Get()) image->SetEnabled(value);
}

void SwitchToggle::Describe(platform::ClassBuilder<SwitchToggle>& c) {
  c.Name("Core.UI.Control.SwitchToggle", "Game");
  // Adds isOn, which belongs to UIToggle; Start relies on it having been filled in from the
  // template.
  DescribeToggle(c);
  c.Field("rectTransform", &SwitchToggle::rectTransform);
  c.Field("checkMark", &SwitchToggle::checkMark);
  c.Field("background", &SwitchToggle::background);
  c.Field("targetPosition", &SwitchToggle::targetPosition);
  c.Field("enabledPosition", &SwitchToggle::enabledPosition);
  c.Field("disabledPosition", &SwitchToggle::disabledPosition);
}

}  // namespace Core::UI::Control
