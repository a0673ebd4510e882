// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/GameScreenWindow/LevelItem.h"

#include <fmt/format.h>

namespace UI::Windows::GameScreenWindow {

// Writes the number as plain decimal digits, 12 as "12"; when the text reference is empty, nothing
// happens.
void LevelItem::SetLevel(std::int32_t levelNumber) {
  if (auto* text = levelText.Get()) text->text = fmt::format("{0}", levelNumber);
}

void LevelItem::Describe(platform::ClassBuilder<LevelItem>& c) {
  c.Name("UI.Windows.GameScreenWindow.LevelItem", "Game");
  c.Field("levelText", &LevelItem::levelText);
}

}  // namespace UI::Windows::GameScreenWindow
