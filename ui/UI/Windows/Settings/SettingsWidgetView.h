// SPDX-License-Identifier: MIT
// The compact settings look: sprite toggles for sound and haptics and a close button. Its
// toggles show the stored switches without raising their change events, so only a tap reaches
// the switch handlers. The compact look offers no music control (musicToggle is never
// connected); the build number is kept and shown nowhere.
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"
#include "ui/Core/UI/Control/SimpleToggle.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"
#include "ui/UI/Windows/Settings/ISettingsView.h"

namespace UI::Windows::Settings {

class SettingsWidgetView : public Screens::Base::BaseWindowView, public ISettingsView {
 public:
  platform::Ref<Core::UI::Control::SimpleToggle> soundToggle;
  platform::Ref<Core::UI::Control::SimpleToggle> musicToggle;
  platform::Ref<Core::UI::Control::SimpleToggle> hapticToggle;
  platform::Ref<platform::Button> closeButton;

  const std::string& BuildNumber() const { return buildNumber_; }
  void SetBuildNumber(const std::string& buildNumber) override { buildNumber_ = buildNumber; }
  /// The sound and haptics toggles' objects shown as the config says.
  void UpdateConfig(const SettingsViewConfig& config) override;
  /// The sound and haptics toggles take the stored switches, raising nothing.
  void UpdateData(const SettingsDataConfig& data) override;
  platform::Task<void> Show() override;
  /// Inactive at once, then the base Hide.
  platform::Task<void> Hide() override;
  void SetViewInteractable(bool isInteractable) override;
  platform::Button* BackButton() override { return closeButton.Get(); }

  static void Describe(platform::ClassBuilder<SettingsWidgetView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::ScopedSubscription> listeners_;
  std::string buildNumber_;
};

}  // namespace UI::Windows::Settings
