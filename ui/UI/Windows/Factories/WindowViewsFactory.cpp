// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/Factories/WindowViewsFactory.h"

#include "platform/Transform.h"

namespace UI::Windows::Factories {

// Readies the view container before CreateView can look up a template in it, then leaves Place to
// settle each new view.
WindowViewsFactory::WindowViewsFactory(platform::DiContainer& container,
                                       WindowsController::WindowsViewContainer& windowsViewContainer,
                                       platform::Ref<platform::RectTransform> viewsRoot)
    : container_(container), windowsViewContainer_(windowsViewContainer), viewsRoot_(viewsRoot) {
  windowsViewContainer_.Initialize();
}

void WindowViewsFactory::Place(Screens::Base::BaseWindowView& view) {
  view.Initialize();
  platform::GameObject& object = view.GetGameObject();
  object.SetActive(false);
  auto* rect = object.GetComponent<platform::RectTransform>();
  // A view without a RectTransform stays where it was made, already initialised and inactive.
  if (!rect) return;
  // The parent is set first so that the position, size and scale below are relative to it.
  if (auto* root = viewsRoot_.Get()) object.GetTransform().SetParent(&root->GetTransform(), true);
  rect->SetAnchoredPosition({0.f, 0.f});
  rect->SetSizeDelta({0.f, 0.f});
  object.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
}

}  // namespace UI::Windows::Factories
