// SPDX-License-Identifier: MIT
// Which look the settings modal takes and which of its controls show.
#pragma once

#include "platform/TypeOf.h"

namespace UI::Windows::Settings {

struct SettingsViewConfig {
  /// The full window (true) or the compact widget (false); read once, when the modal is made.
  bool UseWindow = true;
  bool SoundTrigger = true;
  bool MusicTrigger = true;
  bool HapticTrigger = true;
  /// Overwritten at every show.
  bool ShowPrivacySettings = false;
  /// The restart button shows; overwritten at every show.
  bool IsPause = false;

  bool RestorePurchase() const { return false; }

  static void Describe(platform::ClassBuilder<SettingsViewConfig>& c) {
    c.Name("UI.Windows.Settings.SettingsViewConfig", "Game");
    c.Field("UseWindow", &SettingsViewConfig::UseWindow);
    c.Field("SoundTrigger", &SettingsViewConfig::SoundTrigger);
    c.Field("MusicTrigger", &SettingsViewConfig::MusicTrigger);
    c.Field("HapticTrigger", &SettingsViewConfig::HapticTrigger);
    c.Field("ShowPrivacySettings", &SettingsViewConfig::ShowPrivacySettings);
    c.Field("IsPause", &SettingsViewConfig::IsPause);
  }
};

}  // namespace UI::Windows::Settings
