// SPDX-License-Identifier: MIT
// The privacy-settings window's view: the component on the root of the window's template,
// naming its controls. The choices hold the two sharing switches, the two partner labels,
// save-my-choices and back-to-settings; the confirmation page (asking to confirm that sharing is
// turned off) holds back-to-choices and confirm-changes. PrivacySettingsWindowController drives
// it.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"
#include "ui/GDPR/CustomToggle.h"

namespace GDPR {

class PrivacySettingsWindowView : public platform::Component {
 public:
  platform::Ref<platform::GameObject> confirmationScreen;
  platform::Ref<CustomToggle> shareAdvertisementDataToggle;
  platform::Ref<CustomToggle> shareAnalyticsAndSupportDataToggle;
  platform::Ref<platform::Text> adsPartnersLinks;
  platform::Ref<platform::Text> analyticsPartnersLinks;
  platform::Ref<platform::Button> saveMyChoicesButton;
  platform::Ref<platform::Button> backToSettingsButton;
  platform::Ref<platform::Button> backToChoicesButton;
  platform::Ref<platform::Button> confirmChangesButton;

  static void Describe(platform::ClassBuilder<PrivacySettingsWindowView>& c);
};

}  // namespace GDPR
