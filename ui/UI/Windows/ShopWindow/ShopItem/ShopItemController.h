// SPDX-License-Identifier: MIT
// The logic of one cell: keeps the cell's data and passes a tap on an owned skin on with the
// skin's id. A tap on a locked cell does nothing.
#pragma once

#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemData.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemView.h"

namespace UI::Windows::ShopWindow::ShopItem {

class ShopItemController {
 public:
  explicit ShopItemController(ShopItemView& view);

  void UpdateData(const ShopItemData& data, ShopCategory::ESkinType category);
  /// Raises OnClick with the id when the skin is owned.
  void Click();

  const ShopItemData& CurrentData() const { return currentData; }
  ShopItemView* View() const { return view.Get(); }

  platform::Event<const std::string&> OnClick;

 private:
  platform::Ref<ShopItemView> view;
  ShopItemData currentData;
  platform::ScopedSubscription click_;
};

}  // namespace UI::Windows::ShopWindow::ShopItem
