// SPDX-License-Identifier: MIT
#include "ui/UI/Screens/Base/BackKeyHandler.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"

namespace UI::Screens::Base {

// Turns a press of Escape into a back action on one window. Update polls the key each frame, asks
// TopmostView for the window in front and passes the press to that one alone, even if it declines.
BaseWindowView* BackKeyHandler::TopmostView(const platform::Transform& root) {
  // Walks from the last child to the first: three children give 2, 1, 0. Testing before the
  // decrement keeps the unsigned index from wrapping when there are none.
  for (std::size_t i = root.ChildCount(); i-- > 0;) {
    const platform::GameObject& child = root.GetChild(i).GetGameObject();
    if (!child.ActiveInHierarchy()) continue;
    // An active child without a window view is passed over, and the search goes on below it.
    if (auto* view = child.GetComponent<BaseWindowView>()) return view;
  }
  return nullptr;
}

void BackKeyHandler::Update() {
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
  BaseWindowView* view = TopmostView(GetTransform());
  if (!view) return;
  const bool taken = view->PressBack();
  if (taken)
    platform::Log::Info("Back key: '{}' goes back", view->GetGameObject().Name());
  else
    platform::Log::Info("Back key: '{}' has no back action now", view->GetGameObject().Name());
}

void BackKeyHandler::Describe(platform::ClassBuilder<BackKeyHandler>& c) {
  c.Name("UI.Screens.Base.BackKeyHandler", "Game");
}

}  // namespace UI::Screens::Base
