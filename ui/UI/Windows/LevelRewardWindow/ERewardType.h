// SPDX-License-Identifier: MIT
// The kind of a level reward, as the level reward window shows and grants it.
#pragma once

#include <cstdint>

namespace UI::Windows::LevelRewardWindow {

enum class ERewardType : std::int32_t {
  None = 0,
  Gift = 1,
  Money = 2,
  Weapon = 3,
  Trail = 4,
  Hand = 5,
};

}  // namespace UI::Windows::LevelRewardWindow
