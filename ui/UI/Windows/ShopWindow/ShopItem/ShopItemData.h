// SPDX-License-Identifier: MIT
// One cell of the skin shop: the skin's id and name (its icon is found by the name), whether it
// is owned and whether it is the equipped one. The row's price travels along; nothing shows it.
#pragma once

#include <cstdint>
#include <string>

namespace UI::Windows::ShopWindow::ShopItem {

struct ShopItemData {
  std::string ShopItemId;
  std::string ShopItemName;
  bool Equipped = false;
  bool Unlocked = false;
  std::int32_t Price = 0;
};

}  // namespace UI::Windows::ShopWindow::ShopItem
