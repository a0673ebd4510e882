// SPDX-License-Identifier: MIT
// The logic of one skin-shop tab: builds its pages of six cells once, with one dot per page,
// shows the dots and arrows and allows dragging only when there is more than one page, keeps
// the arrows to the pages that exist, refreshes the cells, and moves the pager to the page of
// the equipped skin when the cells are refreshed (while the tab is visible) and one frame after
// the tab becomes visible. A tap on an owned cell is passed on with the category and the id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "ui/UI/Windows/ShopWindow/ShopCategory/ShopCategoryView.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemController.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemData.h"

namespace UI::Windows::ShopWindow::ShopCategory {

class ShopCategoryController {
 public:
  using ShopItemData = ShopItem::ShopItemData;
  static constexpr int ItemsPerPage = 6;

  explicit ShopCategoryController(ShopCategoryView& view);

  /// Builds the pages, dots and cells (once).
  void Generate(const std::vector<ShopItemData>& data);
  /// Refreshes every cell; while the tab is visible, moves to the equipped cell's page.
  void UpdateData(const std::vector<ShopItemData>& data);
  /// The page of an index: index / 6, and 0 when there is no page at all.
  static int GetCurrentPageNumber(int equippedIndex, int dataSize);

  void OnViewEnabled();
  void OnPageChanged(int pageNumber);
  void ChangePage(int page);
  void ItemClicked(const std::string& id);
  void PrevNextClicked();

  platform::Event<ESkinType, const std::string&> OnItemClicked;
  platform::Event<> OnPrevNextClicked;

  ShopCategoryView* View() const { return view.Get(); }
  const std::vector<std::unique_ptr<ShopItem::ShopItemController>>& ItemControllers() const { return itemControllers; }
  int PageCount() const { return pageCount_; }

 private:
  void SelectDot(int page);

  platform::Ref<ShopCategoryView> view;
  std::vector<std::unique_ptr<ShopItem::ShopItemController>> itemControllers;
  std::vector<ShopItemData> currentData;
  std::vector<platform::Ref<platform::Toggle>> dots_;
  int pageCount_ = 0;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::ShopWindow::ShopCategory
