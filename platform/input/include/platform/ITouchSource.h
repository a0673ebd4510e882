// SPDX-License-Identifier: MIT
// Where the frame's touches come from: the window's events, or a script in headless runs.
#pragma once

#include <vector>

#include "platform/InputEvent.h"

namespace platform {

class ITouchSource {
 public:
  virtual ~ITouchSource() = default;
  /// Appends the events that arrived since the previous call, oldest first. Called once per
  /// frame on the main thread, at the start of the frame's Input phase.
  virtual void Collect(std::vector<InputEvent>& out) = 0;
};

}  // namespace platform
