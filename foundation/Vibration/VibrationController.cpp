// SPDX-License-Identifier: MIT
#include "foundation/Vibration/VibrationController.h"

#include "platform/PlayerPrefs.h"
#include "platform/Sdk.h"

namespace Vibration {

// The default of 1 covers a preference that was never written, so a first start has vibration on.
void VibrationController::Initialize() {
  isVibrationEnabled_ = platform::PlayerPrefs::GetInt(isVibrationEnabledKey, 1) == 1;
}

void VibrationController::SetIsVibrationEnabled(bool enabled) {
  isVibrationEnabled_ = enabled;
  // Written as exactly 1 for on, because Initialize reads back any other number as off.
  platform::PlayerPrefs::SetInt(isVibrationEnabledKey, enabled ? 1 : 0);
}

void VibrationController::PlayVibration(platform::HapticPattern hapticType, bool isEnabledOnAndroid) {
  if (isVibrationEnabled_ && isEnabledOnAndroid) platform::Sdk::Haptics().Play(hapticType, false);
}

}  // namespace Vibration
