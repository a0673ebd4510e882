// SPDX-License-Identifier: MIT
// The haptic patterns the haptics interface plays.
#pragma once

namespace platform {

enum class HapticPattern {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

const char* ToString(HapticPattern pattern) noexcept;

}  // namespace platform
