// SPDX-License-Identifier: MIT
// The helicopter boss's health was set.
#pragma once

#include <cstdint>

namespace Signals {

struct BossHealthUpdateSignal {
  std::int32_t Health = 0;
  std::int32_t MaxHealth = 0;
};

}  // namespace Signals
