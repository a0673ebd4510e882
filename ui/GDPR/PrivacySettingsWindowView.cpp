// SPDX-License-Identifier: MIT
#include "ui/GDPR/PrivacySettingsWindowView.h"

namespace GDPR {

// Ties the view's nine public references to the names under which a template gives them, so that
// they are filled from data and not by code here. Each string stands apart from its C++ member:
// after renaming a member, keep its string, or existing templates no longer match it.
void PrivacySettingsWindowView::Describe(platform::ClassBuilder<PrivacySettingsWindowView>& c) {
  c.Name("GDPR.PrivacySettingsWindowView", "Game");
  c.Field("confirmationScreen", &PrivacySettingsWindowView::confirmationScreen);
  c.Field("shareAdvertisementDataToggle", &PrivacySettingsWindowView::shareAdvertisementDataToggle);
  c.Field("shareAnalyticsAndSupportDataToggle", &PrivacySettingsWindowView::shareAnalyticsAndSupportDataToggle);
  c.Field("adsPartnersLinks", &PrivacySettingsWindowView::adsPartnersLinks);
  c.Field("analyticsPartnersLinks", &PrivacySettingsWindowView::analyticsPartnersLinks);
  c.Field("saveMyChoicesButton", &PrivacySettingsWindowView::saveMyChoicesButton);
  c.Field("backToSettingsButton", &PrivacySettingsWindowView::backToSettingsButton);
  c.Field("backToChoicesButton", &PrivacySettingsWindowView::backToChoicesButton);
  c.Field("confirmChangesButton", &PrivacySettingsWindowView::confirmChangesButton);
}

}  // namespace GDPR
