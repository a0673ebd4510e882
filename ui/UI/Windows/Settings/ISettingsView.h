// SPDX-License-Identifier: MIT
// What the settings modal's controller needs of its view, whichever look it has: the taps as
// argument-less events, the controls to show, the data to show, and show, hide and lock.
#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/Task.h"
#include "ui/UI/Windows/Settings/SettingsDataConfig.h"
#include "ui/UI/Windows/Settings/SettingsViewConfig.h"

namespace UI::Windows::Settings {

class ISettingsView {
 public:
  virtual ~ISettingsView() = default;

  platform::Event<> SoundsSwitch;
  platform::Event<> MusicSwitch;
  platform::Event<> HapticsSwitch;
  platform::Event<> RateUsClick;
  platform::Event<> ContactUsClick;
  platform::Event<> RestorePurchaseClick;
  platform::Event<> PrivacyPolicyClick;
  platform::Event<> CloseClick;
  platform::Event<> RestartLevelClick;

  virtual void SetBuildNumber(const std::string& buildNumber) = 0;
  /// Shows and hides the controls the config names.
  virtual void UpdateConfig(const SettingsViewConfig& config) = 0;
  virtual platform::Task<void> Show() = 0;
  virtual platform::Task<void> Hide() = 0;
  virtual void SetViewInteractable(bool isInteractable) = 0;
  /// Shows the stored switches; raises none of the events above.
  virtual void UpdateData(const SettingsDataConfig& data) = 0;
};

}  // namespace UI::Windows::Settings
