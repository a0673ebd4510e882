// SPDX-License-Identifier: MIT
// The consent dialog's view: the component on the root of the dialog's template, naming its
// controls. The choices page (checkMarks) holds the three switches (share advertisement data,
// share analytics data, accept the privacy policy), their texts, the privacy-policy and
// learn-more buttons, the two partner-list buttons and confirm; the partner lists page
// (partnersLinks) holds both partner labels and its close button. GdprInterfaceController
// drives it.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"
#include "ui/GDPR/CustomToggle.h"

namespace GDPR {

class GdprInterfaceView : public platform::Component {
 public:
  platform::Ref<CustomToggle> shareAdvertisementData;
  platform::Ref<CustomToggle> shareAnalyticsData;
  platform::Ref<CustomToggle> acceptPrivacyPolicy;
  platform::Ref<platform::Button> confirmButton;
  platform::Ref<platform::Button> learnMoreButton;
  platform::Ref<platform::Button> openPrivacyPolicy;
  platform::Ref<platform::Button> openAnalyticsPartners;
  platform::Ref<platform::Button> openAdvertisementsPartners;
  platform::Ref<platform::Button> closePartnersLinks;
  platform::Ref<platform::GameObject> checkMarks;
  platform::Ref<platform::GameObject> partnersLinks;
  platform::Ref<platform::Text> advertisementPartnersLinks;
  platform::Ref<platform::Text> analyticsAndSupportPartnersLinks;
  platform::Ref<platform::Text> welcomeText;
  platform::Ref<platform::Text> explanationText;
  platform::Ref<platform::Text> advertisementText;
  platform::Ref<platform::Text> analyticsText;
  platform::Ref<platform::Text> privacyPolicyText;

  // The controls; null for one the template does not have (or that has gone).
  CustomToggle* ShareAdvertisementData() const { return shareAdvertisementData.Get(); }
  CustomToggle* ShareAnalyticsData() const { return shareAnalyticsData.Get(); }
  CustomToggle* AcceptPrivacyPolicy() const { return acceptPrivacyPolicy.Get(); }
  platform::Button* ConfirmButton() const { return confirmButton.Get(); }
  platform::Button* LearnMoreButton() const { return learnMoreButton.Get(); }
  platform::Button* OpenPrivacyPolicy() const { return openPrivacyPolicy.Get(); }
  platform::Button* OpenAnalyticsPartners() const { return openAnalyticsPartners.Get(); }
  platform::Button* OpenAdvertisementsPartners() const { return openAdvertisementsPartners.Get(); }
  platform::Button* ClosePartnersLinks() const { return closePartnersLinks.Get(); }
  platform::GameObject* CheckMarks() const { return checkMarks.Get(); }
  platform::GameObject* PartnersLinks() const { return partnersLinks.Get(); }
  platform::Text* AdvertisementPartnersLinks() const { return advertisementPartnersLinks.Get(); }
  platform::Text* AnalyticsAndSupportPartnersLinks() const { return analyticsAndSupportPartnersLinks.Get(); }
  platform::Text* WelcomeText() const { return welcomeText.Get(); }
  platform::Text* ExplanationText() const { return explanationText.Get(); }
  platform::Text* AdvertisementText() const { return advertisementText.Get(); }
  platform::Text* AnalyticsText() const { return analyticsText.Get(); }
  platform::Text* PrivacyPolicyText() const { return privacyPolicyText.Get(); }

  static void Describe(platform::ClassBuilder<GdprInterfaceView>& c);
};

}  // namespace GDPR
