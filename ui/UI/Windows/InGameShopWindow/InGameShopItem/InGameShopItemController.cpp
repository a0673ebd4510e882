// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/InGameShopWindow/InGameShopItem/InGameShopItemController.h"

namespace UI::Windows::InGameShopWindow::InGameShopItem {

// Links one cell view to the shop window: the view's clicks carry no data, come in through two
// scoped subscriptions and go out as events with the stored offer. UpdateData has to run before a
// tap, since a tap reports whatever currentData holds.
InGameShopItemController::InGameShopItemController(InGameShopItemView& cellView) : view(&cellView) {
  ad_ = cellView.OnAdClicked.SubscribeScoped([this] { AdClicked(); });
  get_ = cellView.OnGetClicked.SubscribeScoped([this] { GetClicked(); });
}

void InGameShopItemController::UpdateData(const InGameShopItemData& data) {
  boughted = false;
  currentData = data;
  if (auto* v = view.Get()) v->UpdateData(data);
}

void InGameShopItemController::GetClicked() {
  // Copied: a handler may roll new offers into this cell.
  const InGameShopItemData data = currentData;
  OnGetClicked.Invoke(data.Id, data.Type, data.Price, *this);
}

void InGameShopItemController::AdClicked() {
  const InGameShopItemData data = currentData;
  OnAdClicked.Invoke(data.Id, data.Type, *this);
}

void InGameShopItemController::Bought() {
  // The flag is set even when the view is gone, so a check over the cells still counts this offer
  // as taken.
  boughted = true;
  if (auto* v = view.Get()) v->SetBoughted();
}

void InGameShopItemController::EnableLoadReward(bool on) {
  if (auto* v = view.Get()) v->EnableLoadReward(on);
}

}  // namespace UI::Windows::InGameShopWindow::InGameShopItem
