// SPDX-License-Identifier: MIT
#include "Core/Startup/SettingsServicesStandIn.h"

#include "platform/Log.h"

namespace Core::Startup {

// Logs the number of the requested sound or haptic pattern while isOn_ is true, and does nothing
// until SetState has switched it on.
void SettingsServicesStandIn::Play(EAudioType type) {
  if (isOn_) platform::Log::Info("Audio: would play sound {}", static_cast<int>(type));
}

void SettingsServicesStandIn::Trigger(platform::HapticPattern pattern) {
  if (isOn_) platform::Log::Info("Haptics: would play pattern {}", static_cast<int>(pattern));
}

}  // namespace Core::Startup
