// SPDX-License-Identifier: MIT
// Haptic feedback: on and off, a pattern, and the button click.
#pragma once

#include "platform/HapticPattern.h"

class IHapticService {
 public:
  virtual ~IHapticService() = default;
  virtual void SetState(bool isOn) = 0;
  virtual void Trigger(platform::HapticPattern pattern) = 0;
  virtual void ButtonClickHaptic() = 0;
};
