// SPDX-License-Identifier: MIT
// What an attempt to unlock a skin for coins came to.
#pragma once

#include <cstdint>

namespace UI::Windows::ShopWindow {

enum class EShopWindowResultType : std::int32_t {
  /// A skin was unlocked, paid for and equipped.
  Success = 0,
  /// There are skins to unlock, but the coins do not cover the price.
  NoMoney = 1,
  /// Every skin of the category is owned or reserved for another way of getting it.
  NoAvailable = 2,
  /// The wallet refused the payment: nothing was unlocked.
  None = 3,
};

}  // namespace UI::Windows::ShopWindow
