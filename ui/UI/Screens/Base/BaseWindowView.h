// SPDX-License-Identifier: MIT
// The base of every window view: a component on the root of a view template (an interface
// rectangle). Show activates the view and draws it over the other views; Hide deactivates it.
// Views with buttons override SetViewInteractable to lock and unlock them. A view with a close or
// back button names it in BackButton: the back action (Escape, the phone's back key) clicks it
// while it is the topmost window (BackKeyHandler).
#pragma once

#include "platform/Component.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"

namespace platform {
class Button;
}

namespace UI::Screens::Base {

class BaseWindowView : public platform::Component {
 public:
  /// Called once by the views factory after the view is made (before it is deactivated).
  virtual void Initialize() {}
  /// Active and last among its siblings; an already completed task.
  virtual platform::Task<void> Show();
  /// Inactive; an already completed task.
  virtual platform::Task<void> Hide();
  virtual void SetViewInteractable(bool /*isInteractable*/) {}
  /// The button that closes this window or goes back from it; null when it has none.
  virtual platform::Button* BackButton() { return nullptr; }
  /// The back action on this window: clicks BackButton() when it has one and it is interactable
  /// (a locked view's buttons are not). True when the window took the action.
  virtual bool PressBack();

  static void Describe(platform::ClassBuilder<BaseWindowView>& c);
};

}  // namespace UI::Screens::Base
