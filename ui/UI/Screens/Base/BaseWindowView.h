// SPDX-License-Identifier: MIT
// The base of every window view: a component on the root of a view template (an interface
// rectangle). Show activates the view and draws it over the other views; Hide deactivates it.
// Views with buttons override SetViewInteractable to lock and unlock them.
#pragma once

#include "platform/Component.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"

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

  static void Describe(platform::ClassBuilder<BaseWindowView>& c);
};

}  // namespace UI::Screens::Base
