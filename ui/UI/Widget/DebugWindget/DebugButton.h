// SPDX-License-Identifier: MIT
// One level button of the debug level panel: labelled "Level {0}" with the 1-based number, and
// raising OnClick with its 0-based level index when clicked.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"

namespace UI::Widget::DebugWindget {

class DebugButton : public platform::Component {
 public:
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Text> text;
  /// The 0-based level index.
  std::int32_t levelNumber = 0;
  platform::Event<int> OnClick;

  /// Stores the index and labels the button "Level {index + 1}".
  void UpdateData(int levelNumber);

  static void Describe(platform::ClassBuilder<DebugButton>& c);

 protected:
  void Awake() override;
  void OnDestroy() override { click_.Reset(); }

 private:
  platform::ScopedSubscription click_;
};

}  // namespace UI::Widget::DebugWindget
