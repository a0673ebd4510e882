// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopCategory/ShopCategoryView.h"

#include "platform/Delay.h"
#include "platform/Forget.h"

namespace UI::Windows::ShopWindow::ShopCategory {

// Turns the tab's pages when its arrows are tapped and tells listeners when the tab is enabled.
// The arrows act on the pager directly, looking it up at each click and not once in Awake, so a
// missing pager just makes the click do nothing. RunNextFrame lets a listener of OnEnabled put
// work off by a frame.
void ShopCategoryView::Awake() {
  if (auto* next = nextButton.Get())
    next_ = next->onClick.SubscribeScoped([this] {
      if (auto* pager = scrollSnap.Get()) pager->NextPage();
    });
  if (auto* prev = prevButton.Get())
    prev_ = prev->onClick.SubscribeScoped([this] {
      if (auto* pager = scrollSnap.Get()) pager->PreviousPage();
    });
}

void ShopCategoryView::OnEnable() { OnEnabled.Invoke(); }

void ShopCategoryView::OnDestroy() {
  next_.Reset();
  prev_.Reset();
}

void ShopCategoryView::RunNextFrame(std::function<void()> action) {
  // Held through Ref, not as a captured this, because the view may be destroyed during the wait.
  platform::Ref<ShopCategoryView> self(this);
  platform::RunAndForget([self, action = std::move(action)]() -> platform::Task<void> {
    co_await platform::NextFrame();
    auto* view = self.Get();
    // The action is dropped, not postponed, when the view is gone or hidden by the next frame.
    if (view && view->GetGameObject().ActiveInHierarchy()) action();
  });
}

void ShopCategoryView::Describe(platform::ClassBuilder<ShopCategoryView>& c) {
  c.Name("UI.Windows.ShopWindow.ShopCategory.ShopCategoryView", "Game");
  c.Field("categoryType", &ShopCategoryView::categoryType);
  c.Field("pageRoot", &ShopCategoryView::pageRoot);
  c.Field("paginatorRoot", &ShopCategoryView::paginatorRoot);
  c.Field("itemTemplate", &ShopCategoryView::itemTemplate);
  c.Field("pageTemplate", &ShopCategoryView::pageTemplate);
  c.Field("pageDotTemplate", &ShopCategoryView::pageDotTemplate);
  c.Field("scrollSnap", &ShopCategoryView::scrollSnap);
  c.Field("nextButton", &ShopCategoryView::nextButton);
  c.Field("prevButton", &ShopCategoryView::prevButton);
  c.Field("columns", &ShopCategoryView::columns);
  c.Field("cellSpacing", &ShopCategoryView::cellSpacing);
  c.Field("dotSpacing", &ShopCategoryView::dotSpacing);
}

}  // namespace UI::Windows::ShopWindow::ShopCategory
