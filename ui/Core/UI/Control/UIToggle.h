// SPDX-License-Identifier: MIT
// A toggle of the interface that answers a tap anywhere on itself (its object, or a child,
// needs a raycast-target graphic). A tap flips IsOn and raises onValueChanged; setting IsOn
// raises it too, every time. Data shown on the toggle (a stored setting) goes in through
// SetIsOnWithoutNotify, which changes the look and raises nothing, so a listener that stores
// the value and shows it again never feeds itself. Derived toggles give the look (SetValue).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeOf.h"

namespace Core::UI::Control {

class UIToggle : public platform::Component, public platform::IPointerClickHandler {
 public:
  /// The state; set in the template.
  bool isOn = false;
  /// Raised with the new state by a tap and by every SetIsOn.
  platform::Event<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  /// Stores the value, raises onValueChanged (also when it does not change), then shows it.
  void SetIsOn(bool value);
  /// Stores and shows the value without raising onValueChanged.
  void SetIsOnWithoutNotify(bool value);

  /// A tap: SetIsOn(!isOn).
  void OnPointerClick(const platform::PointerEventData& eventData) override;

 protected:
  /// Shows the state.
  virtual void SetValue(bool value) = 0;

  template <class T>
  static void DescribeToggle(platform::ClassBuilder<T>& c) {
    c.Field("isOn", &T::isOn);
  }
};

}  // namespace Core::UI::Control
