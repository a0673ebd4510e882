// SPDX-License-Identifier: MIT
// The saved sound, music and haptics switches (file SettingsData.sav).
#pragma once

#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace UI::Windows::Settings {

// Holds three independent switches, all on until changed. The setters only assign the field,
// without saving or notifying, so a caller that changes a switch has to see to both.
class SettingsData : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  bool soundEnabled = true;
  bool musicEnabled = true;
  bool hapticEnabled = true;

  bool SoundEnabled() const { return soundEnabled; }
  void SetSoundEnabled(bool value) { soundEnabled = value; }
  bool MusicEnabled() const { return musicEnabled; }
  void SetMusicEnabled(bool value) { musicEnabled = value; }
  bool HapticEnabled() const { return hapticEnabled; }
  void SetHapticEnabled(bool value) { hapticEnabled = value; }

  // Repeats the field initialisers, so resetting a used object gives the same state as a new one;
  // change the two together.
  void InitDefaultData() override {
    soundEnabled = true;
    musicEnabled = true;
    hapticEnabled = true;
  }

  static void Describe(platform::ClassBuilder<SettingsData>& c) {
    c.Name("UI.Windows.Settings.SettingsData", "Game");
    // The JSON keys differ from the field names, and changing one would leave values saved under
    // the old key unread.
    c.Field("soundEnabled", &SettingsData::soundEnabled).JsonName("sound");
    c.Field("musicEnabled", &SettingsData::musicEnabled).JsonName("music");
    c.Field("hapticEnabled", &SettingsData::hapticEnabled).JsonName("haptic");
  }
};

}  // namespace UI::Windows::Settings
