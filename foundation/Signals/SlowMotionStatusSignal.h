// SPDX-License-Identifier: MIT
// Slow motion (or the time pause) has started or ended.
#pragma once

namespace Signals {

struct SlowMotionStatusSignal {
  bool IsEnabled = false;
  bool IsPaused = false;
};

}  // namespace Signals
