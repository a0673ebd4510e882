// SPDX-License-Identifier: MIT
// The in-game shop's model, as the route and the main screen ask it whether a level offers the
// shop. This build has no in-game shop: no level offers it. The indices asked for are recorded.
#pragma once

#include <vector>

namespace InGameShop {

class InGameShopModel {
 public:
  /// Whether the level at `index` of the level list in play offers the in-game shop.
  bool CheckAvailable(int index) {
    checked_.push_back(index);
    return false;
  }
  const std::vector<int>& CheckedIndices() const { return checked_; }

 private:
  std::vector<int> checked_;
};

}  // namespace InGameShop
