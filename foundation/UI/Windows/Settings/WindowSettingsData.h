// SPDX-License-Identifier: MIT
// Whether the settings modal was opened from the game screen and pauses the game (file
// WindowSettingsData.sav). The flag is never written, so it is false after every start.
#pragma once

#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace UI::Windows::Settings {

class WindowSettingsData : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  bool isPause = false;

  void InitDefaultData() override { isPause = false; }

  static void Describe(platform::ClassBuilder<WindowSettingsData>& c) {
    c.Name("UI.Windows.Settings.WindowSettingsData", "Game");
    c.Field("isPause", &WindowSettingsData::isPause).Ignored();
  }
};

}  // namespace UI::Windows::Settings
