// SPDX-License-Identifier: MIT
// Skin category.
#pragma once

#include <cstdint>

#include "platform/TypeOf.h"

namespace UI::Windows::ShopWindow::ShopCategory {

// Gives the skin categories fixed 32-bit numbers and registers each one with the platform under
// its own name; Unknown is the value for a skin of none of the three.
enum class ESkinType : std::int32_t { Weapons = 0, Trails = 1, Hands = 2, Unknown = 3 };

inline void Describe(platform::EnumBuilder<ESkinType>& e) {
  e.Name("UI.Windows.ShopWindow.ShopCategory.ESkinType", "Game")
      .Value("Weapons", ESkinType::Weapons)
      .Value("Trails", ESkinType::Trails)
      .Value("Hands", ESkinType::Hands)
      .Value("Unknown", ESkinType::Unknown);
}

}  // namespace UI::Windows::ShopWindow::ShopCategory
