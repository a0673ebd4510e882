// SPDX-License-Identifier: MIT
// The common framework's vibration switch, kept in the preference store. Nothing in the game
// calls it; the game's haptics go through its haptic service.
#pragma once

#include "platform/HapticPattern.h"
#include "platform/IInitializable.h"

namespace Vibration {

class VibrationController : public platform::IInitializable {
 public:
  static constexpr const char* isVibrationEnabledKey = "isVibrationEnabledKey";

  /// Reads the switch: on unless the preference holds a value other than 1.
  void Initialize() override;
  bool IsVibrationEnabled() const { return isVibrationEnabled_; }
  /// Stores the switch and writes the preference as 1 or 0.
  void SetIsVibrationEnabled(bool enabled);
  /// Plays the pattern through the phone's haptics, without falling back to a plain vibration,
  /// when the switch is on and isEnabledOnAndroid is true.
  void PlayVibration(platform::HapticPattern hapticType, bool isEnabledOnAndroid);

 private:
  bool isVibrationEnabled_ = true;
};

}  // namespace Vibration
