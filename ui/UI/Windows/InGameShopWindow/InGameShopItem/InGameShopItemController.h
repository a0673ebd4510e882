// SPDX-License-Identifier: MIT
// The controller of one offer cell: it holds the cell's offer and passes the cell's taps on with
// the offer (OnGetClicked with its price, OnAdClicked), and marks the offer bought.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UI/Windows/InGameShopWindow/InGameShopItem/InGameShopItemData.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopItem/InGameShopItemView.h"

namespace UI::Windows::InGameShopWindow::InGameShopItem {

class InGameShopItemController {
 public:
  using ESkinType = ShopWindow::ShopCategory::ESkinType;

  explicit InGameShopItemController(InGameShopItemView& view);
  InGameShopItemController(const InGameShopItemController&) = delete;
  InGameShopItemController& operator=(const InGameShopItemController&) = delete;

  /// Not bought; the cell shows the offer.
  void UpdateData(const InGameShopItemData& data);
  void GetClicked();
  void AdClicked();
  /// Bought; the cell shows its overlay.
  void Bought();
  void EnableLoadReward(bool on);

  bool Boughted() const { return boughted; }
  const InGameShopItemData& CurrentData() const { return currentData; }
  InGameShopItemView* View() const { return view.Get(); }

  /// (id, type, price, cell)
  platform::Event<const std::string&, ESkinType, std::int32_t, InGameShopItemController&> OnGetClicked;
  /// (id, type, cell)
  platform::Event<const std::string&, ESkinType, InGameShopItemController&> OnAdClicked;

 private:
  platform::Ref<InGameShopItemView> view;
  InGameShopItemData currentData;
  bool boughted = false;
  platform::ScopedSubscription ad_;
  platform::ScopedSubscription get_;
};

}  // namespace UI::Windows::InGameShopWindow::InGameShopItem
