// SPDX-License-Identifier: MIT
// The window contract: a screen of the game that the window system shows and hides. Each task
// completes when the window has finished appearing or disappearing.
#pragma once

#include "platform/Task.h"

namespace UI::Screens::Base {

class IWindowController {
 public:
  virtual ~IWindowController() = default;
  virtual platform::Task<void> ShowWindow() = 0;
  virtual platform::Task<void> HideWindow() = 0;
};

}  // namespace UI::Screens::Base
