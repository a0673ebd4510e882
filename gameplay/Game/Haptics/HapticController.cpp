// SPDX-License-Identifier: MIT
#include "gameplay/Game/Haptics/HapticController.h"

#include "platform/Sdk.h"

namespace Game::Haptics {

// Passes haptic patterns to the platform SDK behind one switch, which gates new patterns only and
// does not stop one already playing.
void HapticController::Trigger(platform::HapticPattern pattern) {
  if (!isHapticOn_) return;
  platform::Sdk::Haptics().Play(pattern, /*fallbackToVibration=*/false);
}

void HapticController::ButtonClickHaptic() { Trigger(platform::HapticPattern::LightImpact); }

// Ignores the switch, since a pattern started before it was turned off may still be running.
void HapticController::Dispose() { platform::Sdk::Haptics().Cancel(); }

}  // namespace Game::Haptics
