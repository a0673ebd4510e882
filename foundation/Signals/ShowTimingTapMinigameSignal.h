// SPDX-License-Identifier: MIT
// The timing-tap minigame should be shown.
#pragma once

namespace Signals {

struct ShowTimingTapMinigameSignal {};

}  // namespace Signals
