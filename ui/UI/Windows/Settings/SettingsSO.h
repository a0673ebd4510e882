// SPDX-License-Identifier: MIT
// The settings modal's settings asset ("Settings/SettingsSO.json"): its look and the support
// mail address.
#pragma once

#include <string>

#include "platform/TypeOf.h"
#include "ui/UI/Windows/Settings/SettingsViewConfig.h"

namespace UI::Windows::Settings {

class SettingsSO {
 public:
  static constexpr const char* AssetPath = "Settings/SettingsSO.json";

  SettingsViewConfig viewConfig;
  std::string contactUsEmail;

  SettingsViewConfig& ViewConfig() { return viewConfig; }
  const std::string& ContactUsEmail() const { return contactUsEmail; }

  static void Describe(platform::ClassBuilder<SettingsSO>& c) {
    c.Name("UI.Windows.Settings.SettingsSO", "Game");
    c.Field("viewConfig", &SettingsSO::viewConfig);
    c.Field("contactUsEmail", &SettingsSO::contactUsEmail);
  }
};

}  // namespace UI::Windows::Settings
