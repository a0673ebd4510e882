// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/DebugWindget/DebugWidgetView.h"

#include <exception>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Templates.h"

namespace UI::Widget::DebugWindget {

// Turns clicks on the open, close and level buttons into this view's own events and leaves the
// response to their listeners: a click on the open button does not open the panel until a listener
// calls Show. Level buttons are replaced as a whole, with levelClicks_ and debugButtons gaining
// one entry each per button made.
void DebugWidgetView::Awake() {
  if (auto* b = showBtn.Get()) showClick_ = b->onClick.SubscribeScoped([this] { OnShowClicked.Invoke(); });
  if (auto* b = hideBtn.Get()) hideClick_ = b->onClick.SubscribeScoped([this] { OnHideClicked.Invoke(); });
}

void DebugWidgetView::OnDestroy() {
  showClick_.Reset();
  hideClick_.Reset();
  levelClicks_.clear();
}

bool DebugWidgetView::IsActive() const {
  auto* b = showBtn.Get();
  return b && b->GetGameObject().ActiveSelf();
}

void DebugWidgetView::SetIsActive(bool value) {
  if (auto* b = showBtn.Get()) b->GetGameObject().SetActive(value);
  // An open panel would otherwise stay on screen after its open button had gone. Passing true does
  // not reopen it.
  if (!value) Hide();
}

void DebugWidgetView::GenerateLevelButtons(int levelsCount) {
  // The old handlers go first, so none is left listening to a button about to be destroyed. A
  // count of zero or less clears the old buttons and makes no new ones.
  levelClicks_.clear();
  for (auto& old : debugButtons)
    if (auto* b = old.Get()) {
      // Out of sight and out of reach of touches at once; gone at the end of the frame.
      b->GetGameObject().SetActive(false);
      platform::Destroy(b->GetGameObject());
    }
  debugButtons.clear();
  auto* container = buttonsContainer.Get();
  if (!container) {
    platform::Log::Error("DebugWidgetView: no buttons container; no level buttons made");
    return;
  }
  // Index 4 lands in the middle of the second row: 4 % 3 = 1 gives x = 0, and 4 / 3 = 1 gives y =
  // 510.
  for (int i = 0; i < levelsCount; ++i) {
    DebugButton* button = nullptr;
    try {
      platform::GameObject& made = platform::Templates::Instantiate(debugBtnTemplate, GetGameObject().GetScene());
      made.GetTransform().SetParent(container, false);
      // Three to a row, from the top of the container down.
      if (auto* rect = made.GetComponent<platform::RectTransform>())
        rect->SetAnchoredPosition(
            {-320.f + static_cast<float>(i % 3) * 320.f, 640.f - static_cast<float>(i / 3) * 130.f});
      button = made.GetComponent<DebugButton>();
      if (!button) {
        platform::Log::Error("DebugWidgetView: the template '{}' has no DebugButton", debugBtnTemplate);
        // Not yet in debugButtons, so a later rebuild could not find this object to remove it.
        platform::Destroy(made);
        return;
      }
    } catch (const std::exception& e) {
      platform::Log::Error("DebugWidgetView: cannot make a level button from '{}': {}", debugBtnTemplate, e.what());
      // Buttons made before the failure stay in place and keep working, so there may be fewer than
      // levelsCount.
      return;
    }
    button->UpdateData(i);
    // The captured index is raised and the event's own argument ignored; the two are equal after
    // UpdateData(i).
    levelClicks_.push_back(button->OnClick.SubscribeScoped([this, i](int) { OnDebugBtnClicked.Invoke(i); }));
    debugButtons.emplace_back(button);
  }
}

void DebugWidgetView::Show() {
  if (auto* root = rootObject.Get()) root->SetActive(true);
}

void DebugWidgetView::Hide() {
  if (auto* root = rootObject.Get()) root->SetActive(false);
}

void DebugWidgetView::Describe(platform::ClassBuilder<DebugWidgetView>& c) {
  c.Name("UI.Widget.DebugWindget.DebugWidgetView", "Game");
  c.Field("rootObject", &DebugWidgetView::rootObject);
  c.Field("showBtn", &DebugWidgetView::showBtn);
  c.Field("hideBtn", &DebugWidgetView::hideBtn);
  c.Field("buttonsContainer", &DebugWidgetView::buttonsContainer);
  c.Field("debugBtnTemplate", &DebugWidgetView::debugBtnTemplate);
}

}  // namespace UI::Widget::DebugWindget
