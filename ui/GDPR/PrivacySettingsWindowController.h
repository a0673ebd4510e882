// SPDX-License-Identifier: MIT
// Drives the privacy-settings window. Each showing brings the window in front under the main
// canvas and sets both switches from the stored answers. Saving with both switches on applies
// at once and closes; with one off it asks first on the confirmation page, whose confirm applies
// and closes and whose back returns to the choices with nothing stored. Applying stores each
// switch through the model's notifying setters (so the consent controller announces it with the
// source "settings") and then reports the change as applied (the settings-saved analytics event).
// Back-to-settings closes without storing. Closing only deactivates the window, kept for the
// next showing. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "services/consent/GDPR/GdprModel.h"
#include "ui/GDPR/PrivacySettingsWindowView.h"

namespace GDPR {

class PrivacySettingsWindowController {
 public:
  /// The settings are required (std::invalid_argument); `gdprModel` must outlive the controller.
  PrivacySettingsWindowController(GdprModel& gdprModel, std::shared_ptr<const GdprLinksSettings> gdprLinksSettings,
                                  PrivacySettingsWindowView& view, platform::Canvas* mainCanvas);

  void Initialize();
  void Show();
  void InitializeChoices();

  void OnSaveMyChoicesButtonClick();
  void OnConfirmChangesButtonClick();
  void OnBackToChoicesButtonClick();
  void OnBackToSettingsButtonClick();

  /// The window's view; null once it has been destroyed.
  PrivacySettingsWindowView* View() const { return view_.Get(); }

 private:
  void InitializePartnersLink();
  void ApplyChanges();
  void CloseWindow();
  void ShowConfirmation(bool show);

  GdprModel& gdprModel_;
  std::shared_ptr<const GdprLinksSettings> gdprLinksSettings_;
  platform::Ref<platform::Canvas> mainCanvas_;
  platform::Ref<PrivacySettingsWindowView> view_;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace GDPR
