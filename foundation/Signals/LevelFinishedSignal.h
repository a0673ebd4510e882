// SPDX-License-Identifier: MIT
// The route has run out: the level is won.
#pragma once

namespace Signals {

struct LevelFinishedSignal {};

}  // namespace Signals
