// SPDX-License-Identifier: MIT
// Asks the level manager to load a level.
#pragma once

#include <cstdint>

namespace Signals {

struct LoadLevelSignal {
  /// Below 0: the profile's current level index.
  std::int32_t LevelIndex = -1;
};

}  // namespace Signals
