// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemController.h"

namespace UI::Windows::ShopWindow::ShopItem {

// Forwards cell clicks for as long as the controller lives, gated by the data stored last: until
// UpdateData brings an unlocked skin, the default data counts as locked and taps are dropped.
ShopItemController::ShopItemController(ShopItemView& itemView) : view(&itemView) {
  click_ = itemView.OnClick.SubscribeScoped([this] { Click(); });
}

void ShopItemController::UpdateData(const ShopItemData& data, ShopCategory::ESkinType category) {
  currentData = data;
  if (auto* v = view.Get()) v->UpdateData(data, category);
}

void ShopItemController::Click() {
  if (!currentData.Unlocked) return;
  OnClick.Invoke(currentData.ShopItemId);
}

}  // namespace UI::Windows::ShopWindow::ShopItem
