// SPDX-License-Identifier: MIT
// The phone's haptics: play a pattern, cancel running vibrations. Any thread.
#pragma once

#include "platform/HapticPattern.h"

namespace platform {

class IHaptics {
 public:
  virtual ~IHaptics() = default;

  /// Plays `pattern` (None plays nothing). Where the device has no patterns, a plain vibration
  /// is played instead only when `fallbackToVibration` is true.
  virtual void Play(HapticPattern pattern, bool fallbackToVibration) = 0;
  /// Stops every running vibration.
  virtual void Cancel() = 0;
};

}  // namespace platform
