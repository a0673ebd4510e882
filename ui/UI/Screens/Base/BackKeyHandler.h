// SPDX-License-Identifier: MIT
// The back action of the interface: on a frame in which Escape (the phone's back key) went down,
// the topmost shown window under this component's object (the views root: the window shown last
// is its last active child) takes the back action (BaseWindowView::PressBack: its close or back
// button is clicked when it has one and it is interactable). Windows below it are never reached
// through it. The window system adds it to its views root.
#pragma once

#include "platform/Component.h"
#include "platform/TypeOf.h"

namespace UI::Screens::Base {

class BaseWindowView;

class BackKeyHandler : public platform::Component {
 public:
  /// The topmost shown window view under `root`, or null when none is shown.
  static BaseWindowView* TopmostView(const platform::Transform& root);

  static void Describe(platform::ClassBuilder<BackKeyHandler>& c);

 protected:
  void Update() override;
};

}  // namespace UI::Screens::Base
