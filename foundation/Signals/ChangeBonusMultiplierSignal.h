// SPDX-License-Identifier: MIT
// A bonus wall or the jester changed the level's score multiplier.
#pragma once

namespace Signals {

struct ChangeBonusMultiplierSignal {
  float Value = 0.f;
};

}  // namespace Signals
