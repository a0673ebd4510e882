// SPDX-License-Identifier: MIT
// One showing's skin of the skin progress window: its category, id and name (the table row's),
// its stored progress before this showing's step, and the won levels that fill its bar.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"

namespace UI::Windows::SkinProgressWindow {

struct SkinProgressData {
  ShopWindow::ShopCategory::ESkinType Type = ShopWindow::ShopCategory::ESkinType::Weapons;
  std::string Id;
  std::string Name;
  float Percent = 0.f;
  std::int32_t levelsCountForFull = 0;
};

}  // namespace UI::Windows::SkinProgressWindow
