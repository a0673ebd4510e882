// SPDX-License-Identifier: MIT
// The result of an attempt to unlock a skin in a shop.
#pragma once

#include <cstdint>

#include "platform/TypeOf.h"

namespace UI::Windows::ShopWindow {

enum class EShopWindowResultType : std::int32_t { Success = 0, NoMoney = 1, NoAvailable = 2, None = 3 };

inline void Describe(platform::EnumBuilder<EShopWindowResultType>& e) {
  e.Name("UI.Windows.ShopWindow.EShopWindowResultType", "Game")
      .Value("Success", EShopWindowResultType::Success)
      .Value("NoMoney", EShopWindowResultType::NoMoney)
      .Value("NoAvailable", EShopWindowResultType::NoAvailable)
      .Value("None", EShopWindowResultType::None);
}

}  // namespace UI::Windows::ShopWindow
