// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowView.h"

#include "platform/Clock.h"

namespace UI::Windows::InGameShopWindow {

// Holds the window's input lock, its skip button and its error banner. ShowError raises the banner
// and starts a timer that later hides it and unlocks the view; OnDisable and OnDestroy kill that
// timer, so it does not act on a closed window. The skip click is passed on as an event, and the
// button's fade restarts each time the view is enabled.
void InGameShopWindowView::Awake() {
  if (auto* button = skipButton.Get()) skip_ = button->onClick.SubscribeScoped([this] { OnSkipClicked.Invoke(); });
}

void InGameShopWindowView::OnEnable() {
  if (auto* fade = skipAlphaAnimation.Get()) fade->StartAnimation();
}

void InGameShopWindowView::OnDisable() {
  toast_.Kill();
  // Hidden by hand, since the killed timer will no longer do it.
  if (auto* bg = errorBG.Get()) bg->SetActive(false);
  if (auto* fade = skipAlphaAnimation.Get()) fade->EndAnimationImmediately();
}

void InGameShopWindowView::OnDestroy() {
  toast_.Kill();
  skip_.Reset();
}

void InGameShopWindowView::SetViewInteractable(bool isInteractable) {
  if (auto* group = rootCanvasGroup.Get()) group->interactable = isInteractable;
}

// Without a canvas group the view reports itself as locked.
bool InGameShopWindowView::IsViewInteractable() const {
  const auto* group = rootCanvasGroup.Get();
  return group && group->interactable;
}

void InGameShopWindowView::ShowError(const std::string& message) {
  if (auto* text = errorText.Get()) text->text = message;
  if (auto* bg = errorBG.Get()) bg->SetActive(true);
  // A new message restarts the wait: one shown 1.5 seconds after the first keeps the banner up
  // until 3.5 seconds.
  toast_.Kill();
  // The callback holds this reference instead of the bare pointer, so it can tell when the view is
  // gone.
  platform::Ref<InGameShopWindowView> self(this);
  toast_ = platform::Sequence::Create();
  toast_.AppendInterval(kErrorSeconds).SetUpdate(platform::Clock::Real).OnComplete([self] {
    auto* view = self.Get();
    if (!view) return;
    view->SetViewInteractable(true);
    if (auto* bg = view->errorBG.Get()) bg->SetActive(false);
  });
}

void InGameShopWindowView::Describe(platform::ClassBuilder<InGameShopWindowView>& c) {
  c.Name("UI.Windows.InGameShopWindow.InGameShopWindowView", "Game");
  c.Base<Screens::Base::BaseWindowView>();
  c.Field("rootCanvasGroup", &InGameShopWindowView::rootCanvasGroup);
  c.Field("skipButton", &InGameShopWindowView::skipButton);
  c.Field("itemsContainer", &InGameShopWindowView::itemsContainer);
  c.Field("itemViewTemplate", &InGameShopWindowView::itemViewTemplate);
  c.Field("errorText", &InGameShopWindowView::errorText);
  c.Field("errorBG", &InGameShopWindowView::errorBG);
  c.Field("skipAlphaAnimation", &InGameShopWindowView::skipAlphaAnimation);
}

}  // namespace UI::Windows::InGameShopWindow
