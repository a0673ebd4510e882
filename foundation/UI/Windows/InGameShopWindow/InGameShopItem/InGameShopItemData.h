// SPDX-License-Identifier: MIT
// One offer of the in-game shop: a skin of the level's shop category, its catalog name (icon and
// purchase), its coin price, and whether it is the offer taken by watching an advertisement.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"

namespace UI::Windows::InGameShopWindow::InGameShopItem {

struct InGameShopItemData {
  ShopWindow::ShopCategory::ESkinType Type = ShopWindow::ShopCategory::ESkinType::Weapons;
  std::string Id;
  std::string Name;
  std::int32_t Price = 0;
  bool AdItem = false;
};

}  // namespace UI::Windows::InGameShopWindow::InGameShopItem
