// SPDX-License-Identifier: MIT
// The item type text of a skin category in analytics events.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"

namespace UI::Windows::ShopWindow::ShopCategory {

class ESkinTypeExtensions {
 public:
  /// "weapon", "trail" or "hand"; the empty text for any other value.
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
