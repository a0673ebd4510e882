// SPDX-License-Identifier: MIT
// What the level reward window shows and the claim grants.
#pragma once

#include <cstdint>
#include <string>

#include "ui/UI/Windows/LevelRewardWindow/ERewardType.h"

namespace UI::Windows::LevelRewardWindow {

struct LevelRewardWindowData {
  ERewardType Type = ERewardType::None;
  /// Coins (Money, and a Gift row's coins).
  std::int32_t MoneyCount = 0;
  /// The catalog id of a skin reward; empty otherwise.
  std::string SkinId;
};

}  // namespace UI::Windows::LevelRewardWindow
