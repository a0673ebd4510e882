// SPDX-License-Identifier: MIT
// A label that shows a whole number.
#pragma once

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::UI::Window {

class NumberedPanel : public platform::Component {
 public:
  /// Set in the template.
  platform::Ref<platform::Text> _scoreLabel;

  /// The label shows the score ("{0}").
  void Draw(int score);

  static void Describe(platform::ClassBuilder<NumberedPanel>& c);
};

}  // namespace Game::UI::Window
