// SPDX-License-Identifier: MIT
#include "ui/GDPR/GdprInterfaceView.h"

namespace GDPR {

// Registers the view's type name and ties a text key to each of its references, so that the
// dialog's template can fill them by name.
void GdprInterfaceView::Describe(platform::ClassBuilder<GdprInterfaceView>& c) {
  // The strings are separate from the C++ names: renaming a member needs no change to its string,
  // but a changed string no longer matches templates that use the old one.
  c.Name("GDPR.GdprInterfaceView", "Game");
  c.Field("shareAdvertisementData", &GdprInterfaceView::shareAdvertisementData);
  c.Field("shareAnalyticsData", &GdprInterfaceView::shareAnalyticsData);
  c.Field("acceptPrivacyPolicy", &GdprInterfaceView::acceptPrivacyPolicy);
  c.Field("confirmButton", &GdprInterfaceView::confirmButton);
  c.Field("learnMoreButton", &GdprInterfaceView::learnMoreButton);
  c.Field("openPrivacyPolicy", &GdprInterfaceView::openPrivacyPolicy);
  c.Field("openAnalyticsPartners", &GdprInterfaceView::openAnalyticsPartners);
  c.Field("openAdvertisementsPartners", &GdprInterfaceView::openAdvertisementsPartners);
  c.Field("closePartnersLinks", &GdprInterfaceView::closePartnersLinks);
  // These two refer to whole objects instead of single controls, because GdprInterfaceController
  // switches pages by activating and deactivating them.
  c.Field("checkMarks", &GdprInterfaceView::checkMarks);
  c.Field("partnersLinks", &GdprInterfaceView::partnersLinks);
  c.Field("advertisementPartnersLinks", &GdprInterfaceView::advertisementPartnersLinks);
  c.Field("analyticsAndSupportPartnersLinks", &GdprInterfaceView::analyticsAndSupportPartnersLinks);
  c.Field("welcomeText", &GdprInterfaceView::welcomeText);
  c.Field("explanationText", &GdprInterfaceView::explanationText);
  c.Field("advertisementText", &GdprInterfaceView::advertisementText);
  c.Field("analyticsText", &GdprInterfaceView::analyticsText);
  c.Field("privacyPolicyText", &GdprInterfaceView::privacyPolicyText);
}

}  // namespace GDPR
