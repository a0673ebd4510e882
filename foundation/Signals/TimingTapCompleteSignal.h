// SPDX-License-Identifier: MIT
// The timing-tap minigame ended with a tap or its time-out.
#pragma once

namespace Signals {

struct TimingTapCompleteSignal {
  /// The pointer's position between the lower and upper bound, as a fraction.
  float Value = 0.f;
};

}  // namespace Signals
