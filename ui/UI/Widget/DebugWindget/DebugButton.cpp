// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/DebugWindget/DebugButton.h"

#include <fmt/format.h>

namespace UI::Widget::DebugWindget {

// Forwards the inner button's click as OnClick. The handler reads levelNumber at the time of the
// click, so UpdateData may run before or after Awake, and a later call changes the index raised.
void DebugButton::Awake() {
  if (auto* b = button.Get()) click_ = b->onClick.SubscribeScoped([this] { OnClick.Invoke(levelNumber); });
}

void DebugButton::UpdateData(int index) {
  levelNumber = index;
  if (auto* label = text.Get()) label->text = fmt::format("Level {0}", index + 1);
}

void DebugButton::Describe(platform::ClassBuilder<DebugButton>& c) {
  c.Name("UI.Widget.DebugWindget.DebugButton", "Game");
  c.Field("button", &DebugButton::button);
  c.Field("text", &DebugButton::text);
}

}  // namespace UI::Widget::DebugWindget
