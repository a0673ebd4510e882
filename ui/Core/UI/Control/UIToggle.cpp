// SPDX-License-Identifier: MIT
#include "ui/Core/UI/Control/UIToggle.h"

namespace Core::UI::Control {

// Keeps state and look together: isOn is stored first, so a listener that reads IsOn already sees
// the new value.
void UIToggle::SetIsOn(bool value) {
  isOn = value;
  onValueChanged.Invoke(value);
  SetValue(value);
}

void UIToggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  SetValue(value);
}

void UIToggle::OnPointerClick(const platform::PointerEventData& /*eventData*/) { SetIsOn(!isOn); }

}  // namespace Core::UI::Control
