// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopCategory/ShopCategoryController.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Transform.h"

namespace UI::Windows::ShopWindow::ShopCategory {
namespace {

// Builds the paged grid of one shop tab and keeps it in step with the data. Generate must come
// first: it stores the data, makes pages, dots and cells, and wires their events to this
// controller. UpdateData then refreshes the cells in place, matching each entry to its cell by
// index. The equipped item's page is asked for at once when the tab is visible, otherwise by
// OnViewEnabled a frame after the tab appears. Clicks on cells and arrows are passed on as this
// controller's own events.
int PagesFor(std::size_t count) {
  // Divided in float and rounded up, so a part-filled page counts: 0 items give 0 pages, 6 give 1,
  // and 7 give 2 (7 / 6 = 1.17).
  return static_cast<int>(
      std::ceil(static_cast<float>(count) / static_cast<float>(ShopCategoryController::ItemsPerPage)));
}

void SetShown(platform::Component* component, bool shown) {
  if (component) component->GetGameObject().SetActive(shown);
}

/// A new object from the template under `parent`; null (logged) when it cannot be made.
platform::GameObject* Make(const std::string& templatePath, platform::Transform& parent, platform::Scene& scene) {
  // A throw becomes null here, so a failed template costs only that page, dot or cell and Generate
  // carries on.
  try {
    platform::GameObject& made = platform::Templates::Instantiate(templatePath, scene);
    made.GetTransform().SetParent(&parent, false);
    return &made;
  } catch (const std::exception& e) {
    platform::Log::Error("ShopCategoryController: cannot make '{}': {}", templatePath, e.what());
    return nullptr;
  }
}

}  // namespace

ShopCategoryController::ShopCategoryController(ShopCategoryView& categoryView) : view(&categoryView) {
  subscriptions_.push_back(categoryView.OnEnabled.SubscribeScoped([this] { OnViewEnabled(); }));
}

void ShopCategoryController::Generate(const std::vector<ShopItemData>& data) {
  ShopCategoryView* v = view.Get();
  if (!v) return;
  currentData = data;
  itemControllers.clear();
  platform::HorizontalPager* pager = v->ScrollSnap();
  platform::RectTransform* pageRoot = v->PageRoot();
  if (!pager || !pageRoot) {
    platform::Log::Error("ShopCategoryView on '{}' has no pager or page root; no cells made",
                         v->GetGameObject().Name());
    return;
  }
  platform::Scene& scene = v->GetGameObject().GetScene();
  // The pager stays off while its pages are made.
  pager->SetEnabled(false);
  pageCount_ = PagesFor(data.size());
  std::vector<platform::Transform*> cellParents;
  for (int page = 0; page < pageCount_; ++page) {
    platform::GameObject* made = Make(v->pageTemplate, pageRoot->GetTransform(), scene);
    platform::Transform* cells = nullptr;
    if (made) cells = made->GetTransform().ChildCount() > 0 ? &made->GetTransform().GetChild(0) : &made->GetTransform();
    // Pushed even when the page could not be made: the vector is indexed by page number, and the
    // cell loop skips items whose parent is null.
    cellParents.push_back(cells);
    if (auto* group = v->PaginatorRoot()) {
      platform::GameObject* dot = Make(v->pageDotTemplate, group->GetTransform(), scene);
      auto* toggle = dot ? dot->GetComponent<platform::Toggle>() : nullptr;
      if (toggle) {
        toggle->SetGroup(group);
        toggle->SetIsOnWithoutNotify(page == 0);
        // Centres the row of dots on x = 0: three pages put them at -1, 0 and 1 times dotSpacing,
        // two at -0.5 and 0.5.
        if (auto* rect = dot->GetComponent<platform::RectTransform>())
          rect->SetAnchoredPosition(
              {(static_cast<float>(page) - static_cast<float>(pageCount_ - 1) * 0.5f) * v->dotSpacing, 0.f});
      }
      dots_.emplace_back(toggle);
    }
  }
  pager->SetEnabled(true);

  // One slot per data entry, left null where no cell could be made, so that index i means the same
  // item in data and in itemControllers.
  itemControllers.resize(data.size());
  // Zero would break the division and remainder by columns below.
  const int columns = v->columns > 0 ? v->columns : 3;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Item 8 lands on page 1 in slot 2.
    const int page = static_cast<int>(i) / ItemsPerPage;
    const int slot = static_cast<int>(i) % ItemsPerPage;
    platform::Transform* parent = cellParents[static_cast<std::size_t>(page)];
    if (!parent) continue;
    platform::GameObject* cell = Make(v->itemTemplate, *parent, scene);
    auto* cellView = cell ? cell->GetComponent<ShopItem::ShopItemView>() : nullptr;
    if (!cellView) {
      if (cell) platform::Log::Error("ShopCategoryController: the template '{}' has no ShopItemView", v->itemTemplate);
      continue;
    }
    if (auto* rect = cell->GetComponent<platform::RectTransform>()) {
      // Rounded up: three columns give (6 + 2) / 3 = 2 rows. The grid is centred on the origin, so
      // slot 4 (column 1, row 1) gets x = 0 and y = -0.5 * cellSpacing.y.
      const int rows = (ItemsPerPage + columns - 1) / columns;
      const float x = (static_cast<float>(slot % columns) - static_cast<float>(columns - 1) * 0.5f) * v->cellSpacing.x;
      const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(slot / columns)) * v->cellSpacing.y;
      rect->SetAnchoredPosition({x, y});
    }
    // Named after its skin, so that a cell can be found by the skin it shows.
    cell->SetName(data[i].ShopItemId);
    auto controller = std::make_unique<ShopItem::ShopItemController>(*cellView);
    subscriptions_.push_back(controller->OnClick.SubscribeScoped([this](const std::string& id) { ItemClicked(id); }));
    controller->UpdateData(data[i], v->CategoryType());
    itemControllers[i] = std::move(controller);
  }

  const bool multi = pageCount_ > 1;
  SetShown(v->PaginatorRoot(), multi);
  SetShown(v->NextButton(), multi);
  SetShown(v->PrevButton(), multi);
  // Only passes the click on; the page turn itself is subscribed in ShopCategoryView::Awake.
  for (platform::Button* arrow : {v->NextButton(), v->PrevButton()})
    if (arrow) subscriptions_.push_back(arrow->onClick.SubscribeScoped([this] { PrevNextClicked(); }));
  pager->dragEnabled = multi;
  subscriptions_.push_back(pager->onPageChanged.SubscribeScoped([this](int page) { OnPageChanged(page); }));
  // Sets the arrows for the starting page without waiting for a page change. It must follow the
  // SetShown calls, which turn both arrows on.
  if (multi) OnPageChanged(pager->CurrentPage());
}

void ShopCategoryController::UpdateData(const std::vector<ShopItemData>& data) {
  currentData = data;
  ShopCategoryView* v = view.Get();
  if (!v) return;
  for (std::size_t i = 0; i < data.size() && i < itemControllers.size(); ++i) {
    if (itemControllers[i]) itemControllers[i]->UpdateData(data[i], v->CategoryType());
    if (data[i].Equipped && v->GetGameObject().ActiveInHierarchy())
      ChangePage(GetCurrentPageNumber(static_cast<int>(i), static_cast<int>(data.size())));
  }
}

// The size matters only for the empty case; the index is not checked against it. With 12 items,
// index 7 gives floor(7 / 6) = page 1.
int ShopCategoryController::GetCurrentPageNumber(int equippedIndex, int dataSize) {
  if (PagesFor(static_cast<std::size_t>(dataSize < 0 ? 0 : dataSize)) < 1) return 0;
  return static_cast<int>(std::floor(static_cast<float>(equippedIndex) / static_cast<float>(ItemsPerPage)));
}

void ShopCategoryController::OnViewEnabled() {
  ShopCategoryView* v = view.Get();
  if (!v) return;
  for (std::size_t i = 0; i < currentData.size() && i < itemControllers.size(); ++i) {
    if (itemControllers[i]) itemControllers[i]->UpdateData(currentData[i], v->CategoryType());
    if (currentData[i].Equipped) {
      const int page = GetCurrentPageNumber(static_cast<int>(i), static_cast<int>(currentData.size()));
      // One frame later: the pager lays its pages out first.
      platform::Ref<ShopCategoryView> viewRef = view;
      // The callback holds the view by Ref and does not capture this controller, so it can outlive
      // either.
      v->RunNextFrame([viewRef, page] {
        if (auto* cv = viewRef.Get())
          if (auto* pager = cv->ScrollSnap()) pager->ChangePage(page);
      });
    }
  }
}

void ShopCategoryController::OnPageChanged(int pageNumber) {
  ShopCategoryView* v = view.Get();
  if (!v) return;
  // The pager's own count is preferred, with pageCount_ as the fallback. Of three pages, page 0
  // hides the previous arrow and page 2 the next one.
  const int pages = v->ScrollSnap() ? v->ScrollSnap()->PageCount() : pageCount_;
  SetShown(v->PrevButton(), pageNumber > 0);
  SetShown(v->NextButton(), pageNumber < pages - 1);
  SelectDot(pageNumber);
}

void ShopCategoryController::SelectDot(int page) {
  for (std::size_t i = 0; i < dots_.size(); ++i)
    if (auto* dot = dots_[i].Get()) dot->SetIsOnWithoutNotify(static_cast<int>(i) == page);
}

void ShopCategoryController::ChangePage(int page) {
  if (ShopCategoryView* v = view.Get())
    if (auto* pager = v->ScrollSnap()) pager->ChangePage(page);
}

// The view supplies the category, so a click is dropped once the view is gone.
void ShopCategoryController::ItemClicked(const std::string& id) {
  if (ShopCategoryView* v = view.Get()) OnItemClicked.Invoke(v->CategoryType(), id);
}

void ShopCategoryController::PrevNextClicked() { OnPrevNextClicked.Invoke(); }

}  // namespace UI::Windows::ShopWindow::ShopCategory
