// SPDX-License-Identifier: MIT
// Drives the consent dialog. Initialize wires the buttons and the privacy-policy switch, fills
// the partner lists and the texts (the application's name under the welcome text, the age word
// in place of every "<age>" of the privacy-policy text); confirm and learn-more are usable
// exactly while the privacy-policy switch is on. Confirming hands the two sharing switches to
// the consent controller as the user's answers and destroys the dialog. The privacy-policy and
// learn-more buttons open the privacy policy; the partner buttons swap the choices page for the
// partner lists page and back. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Object.h"
#include "services/consent/GDPR/GdprController.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "ui/GDPR/GdprInterfaceView.h"

namespace GDPR {

class GdprInterfaceController {
 public:
  /// The controller and the settings are required (std::invalid_argument).
  GdprInterfaceController(GdprInterfaceView& view, std::shared_ptr<GdprController> gdprController,
                          std::shared_ptr<const GdprLinksSettings> gdprLinksSettings);

  /// `minAge`: the age in words, put in place of "<age>".
  void Initialize(const std::string& minAge);

  void OnPrivacyPolicyAcceptChange(bool accept);
  void OnOpenPrivacyPolicyClick();
  void OnOpenAnalyticsPartnersClick();
  void OnOpenAdvertisementsPartnersClick();
  void OnClosePartnersLinksClick();
  void OnConfirmButtonClick();

  /// The dialog's view; null once it has been destroyed.
  GdprInterfaceView* View() const { return view_.Get(); }

  /// `text` with every "<age>" replaced by `minAge`.
  static std::string ReplaceAge(std::string text, const std::string& minAge);

 private:
  void InitializePartnersLink();
  void ShowPartners(bool show);

  platform::Ref<GdprInterfaceView> view_;
  std::shared_ptr<GdprController> gdprController_;
  std::shared_ptr<const GdprLinksSettings> gdprLinksSettings_;
  std::vector<platform::ScopedSubscription> subscriptions_;
  bool confirmed_ = false;
};

}  // namespace GDPR
