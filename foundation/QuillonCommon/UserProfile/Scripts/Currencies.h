// SPDX-License-Identifier: MIT
// Currency ids of the inventory. The game uses only COINS.
#pragma once

namespace QuillonCommon::UserProfile::Scripts {

struct Currencies {
  static constexpr const char* COINS = "coins";
  static constexpr const char* KEYS = "keys";
  static constexpr const char* REWARD = "reward";
};

}  // namespace QuillonCommon::UserProfile::Scripts
