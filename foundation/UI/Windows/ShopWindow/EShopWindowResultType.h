// SPDX-License-Identifier: MIT
// What an attempt to unlock a skin in a shop came to.
#pragma once

#include <cstdint>

#include "platform/TypeOf.h"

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

inline void Describe(platform::EnumBuilder<EShopWindowResultType>& e) {
  e.Name("UI.Windows.ShopWindow.EShopWindowResultType", "Game")
      .Value("Success", EShopWindowResultType::Success)
      .Value("NoMoney", EShopWindowResultType::NoMoney)
      .Value("NoAvailable", EShopWindowResultType::NoAvailable)
      .Value("None", EShopWindowResultType::None);
}

}  // namespace UI::Windows::ShopWindow
