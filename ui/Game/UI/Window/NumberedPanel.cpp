// SPDX-License-Identifier: MIT
#include "ui/Game/UI/Window/NumberedPanel.h"

#include <fmt/format.h>

namespace Game::UI::Window {

// Formats the score as plain decimal digits, so 1200 reads "1200" without separators, and does
// nothing when the label is unset or destroyed.
void NumberedPanel::Draw(int score) {
  if (platform::Text* text = _scoreLabel.Get()) text->text = fmt::format("{}", score);
}

void NumberedPanel::Describe(platform::ClassBuilder<NumberedPanel>& c) {
  c.Name("Game.UI.Window.NumberedPanel", "Game");
  c.Field("_scoreLabel", &NumberedPanel::_scoreLabel);
}

}  // namespace Game::UI::Window
