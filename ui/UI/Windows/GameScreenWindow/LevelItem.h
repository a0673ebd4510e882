// SPDX-License-Identifier: MIT
// A level number at one end of the stage bar.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace UI::Windows::GameScreenWindow {

class LevelItem : public platform::Component {
 public:
  platform::Ref<platform::Text> levelText;

  /// "{0}" with the number.
  void SetLevel(std::int32_t levelNumber);

  static void Describe(platform::ClassBuilder<LevelItem>& c);
};

}  // namespace UI::Windows::GameScreenWindow
