// SPDX-License-Identifier: MIT
// The stored switches and the build number, as the settings views show them.
#pragma once

#include <string>

namespace UI::Windows::Settings {

struct SettingsDataConfig {
  bool SoundEnabled = true;
  bool MusicEnabled = true;
  bool HapticEnabled = true;
  /// The application's version string.
  std::string BuildNumber;
};

}  // namespace UI::Windows::Settings
