// SPDX-License-Identifier: MIT
#include "ui/UI/Screens/Base/BaseWindowView.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace UI::Screens::Base {

platform::Task<void> BaseWindowView::Show() {
  GetGameObject().SetActive(true);
  GetTransform().SetAsLastSibling();
  return platform::CompletedTask();
}

platform::Task<void> BaseWindowView::Hide() {
  GetGameObject().SetActive(false);
  return platform::CompletedTask();
}

void BaseWindowView::Describe(platform::ClassBuilder<BaseWindowView>& c) {
  c.Name("UI.Screens.Base.BaseWindowView", "Game");
}

}  // namespace UI::Screens::Base
