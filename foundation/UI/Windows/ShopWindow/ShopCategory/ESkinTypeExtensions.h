// SPDX-License-Identifier: MIT
// The item type a skin category is reported under in analytics events.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"

namespace UI::Windows::ShopWindow::ShopCategory {

struct ESkinTypeExtensions {
  /// "weapon", "trail" or "hand"; empty for Unknown and any value outside the three categories.
  static std::string GetTypeName(ESkinType type) {
    switch (static_cast<std::uint32_t>(type)) {
      case 0:
        return "weapon";
      case 1:
        return "trail";
      case 2:
        return "hand";
      default:
        return {};
    }
  }
};

}  // namespace UI::Windows::ShopWindow::ShopCategory
