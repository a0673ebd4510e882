// SPDX-License-Identifier: MIT
// The page area of one skin-shop tab: the pages of cells under a horizontal pager, one dot per
// page in a toggle group, and a previous and a next arrow that step the pager. The cell, page and
// dot are object templates; a page's first child receives its cells, laid out in a grid of
// `columns` columns, `cellSpacing` apart, from the top left. OnEnabled is raised each time the
// view becomes active.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/HorizontalPager.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"

namespace UI::Windows::ShopWindow::ShopCategory {

class ShopCategoryView : public platform::Component {
 public:
  ESkinType categoryType = ESkinType::Unknown;
  /// The parent of the pages (the pager's content).
  platform::Ref<platform::RectTransform> pageRoot;
  /// Holds one dot per page.
  platform::Ref<platform::ToggleGroup> paginatorRoot;
  std::string itemTemplate = "UI/Shop/ShopItem";
  std::string pageTemplate = "UI/Shop/ShopPage";
  std::string pageDotTemplate = "UI/Shop/PageDot";
  platform::Ref<platform::HorizontalPager> scrollSnap;
  platform::Ref<platform::Button> nextButton;
  platform::Ref<platform::Button> prevButton;
  /// Cell grid of a page.
  int columns = 3;
  glm::vec2 cellSpacing{300.f, 330.f};
  /// Distance between two dots.
  float dotSpacing = 60.f;

  platform::Event<> OnEnabled;

  ESkinType CategoryType() const { return categoryType; }
  platform::RectTransform* PageRoot() const { return pageRoot.Get(); }
  platform::ToggleGroup* PaginatorRoot() const { return paginatorRoot.Get(); }
  platform::HorizontalPager* ScrollSnap() const { return scrollSnap.Get(); }
  platform::Button* NextButton() const { return nextButton.Get(); }
  platform::Button* PrevButton() const { return prevButton.Get(); }

  /// Runs `action` one frame later, unless the view is gone or inactive by then.
  void RunNextFrame(std::function<void()> action);

  static void Describe(platform::ClassBuilder<ShopCategoryView>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription next_;
  platform::ScopedSubscription prev_;
};

}  // namespace UI::Windows::ShopWindow::ShopCategory
