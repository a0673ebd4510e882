// SPDX-License-Identifier: MIT
// Pauses or resumes game time.
#pragma once

namespace Signals {

struct SetTimePauseSignal {
  bool IsPaused = false;
};

}  // namespace Signals
