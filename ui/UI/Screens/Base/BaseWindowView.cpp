// SPDX-License-Identifier: MIT
#include "ui/UI/Screens/Base/BaseWindowView.h"

#include "platform/GameObject.h"
#include "platform/Selectable.h"
#include "platform/Transform.h"

namespace UI::Screens::Base {

// Switches the whole object on and off within the call, so both tasks are complete when returned
// and an awaiting caller has nothing to wait for.
platform::Task<void> BaseWindowView::Show() {
  GetGameObject().SetActive(true);
  GetTransform().SetAsLastSibling();
  return platform::CompletedTask();
}

platform::Task<void> BaseWindowView::Hide() {
  GetGameObject().SetActive(false);
  return platform::CompletedTask();
}

bool BaseWindowView::PressBack() {
  platform::Button* button = BackButton();
  // False tells the caller that the back action was not taken, whether the button is missing or
  // locked.
  if (!button || !button->IsInteractable()) return false;
  button->onClick.Invoke();
  return true;
}

void BaseWindowView::Describe(platform::ClassBuilder<BaseWindowView>& c) {
  c.Name("UI.Screens.Base.BaseWindowView", "Game");
}

}  // namespace UI::Screens::Base
