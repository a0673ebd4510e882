// SPDX-License-Identifier: MIT
#include "ui/GDPR/PrivacySettingsWindowController.h"

#include <stdexcept>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace GDPR {

// Lets the user edit the two stored sharing answers in a window that is hidden between uses, not
// destroyed. Initialize wires the buttons once; each Show then loads the switches from the model
// again. Until ApplyChanges runs, edits exist only in the switches, so leaving the window without
// it changes nothing stored. The model is held by reference and must outlive this object, whereas
// the view and the canvas may vanish and are looked up at each use.
PrivacySettingsWindowController::PrivacySettingsWindowController(
    GdprModel& gdprModel, std::shared_ptr<const GdprLinksSettings> gdprLinksSettings, PrivacySettingsWindowView& view,
    platform::Canvas* mainCanvas)
    : gdprModel_(gdprModel), gdprLinksSettings_(std::move(gdprLinksSettings)), mainCanvas_(mainCanvas), view_(&view) {
  if (!gdprLinksSettings_) throw std::invalid_argument("PrivacySettingsWindowController: no links settings");
}

void PrivacySettingsWindowController::Initialize() {
  PrivacySettingsWindowView* view = view_.Get();
  if (!view) {
    platform::Log::Error("PrivacySettingsWindowController: the window has gone before it was set up");
    return;
  }
  // Starting from an empty list means a second setup does not double the handlers.
  subscriptions_.clear();
  auto onClick = [this](platform::Button* button, void (PrivacySettingsWindowController::*handler)()) {
    if (button) subscriptions_.push_back(button->onClick.SubscribeScoped([this, handler] { (this->*handler)(); }));
  };
  onClick(view->backToSettingsButton.Get(), &PrivacySettingsWindowController::OnBackToSettingsButtonClick);
  onClick(view->backToChoicesButton.Get(), &PrivacySettingsWindowController::OnBackToChoicesButtonClick);
  onClick(view->saveMyChoicesButton.Get(), &PrivacySettingsWindowController::OnSaveMyChoicesButtonClick);
  onClick(view->confirmChangesButton.Get(), &PrivacySettingsWindowController::OnConfirmChangesButtonClick);
  InitializePartnersLink();
  InitializeChoices();
}

// The partner texts are filled at setup only; unlike the switches they are not refreshed when the
// window is shown again.
void PrivacySettingsWindowController::InitializePartnersLink() {
  PrivacySettingsWindowView* view = view_.Get();
  if (!view) return;
  if (platform::Text* ads = view->adsPartnersLinks.Get()) ads->text = gdprLinksSettings_->GetAdsUrlsText();
  if (platform::Text* analytics = view->analyticsPartnersLinks.Get())
    analytics->text = gdprLinksSettings_->GetSupportUrlsText();
}

void PrivacySettingsWindowController::Show() {
  PrivacySettingsWindowView* view = view_.Get();
  if (!view) {
    platform::Log::Error("PrivacySettingsWindowController: the window has gone; nothing to show");
    return;
  }
  platform::GameObject& window = view->GetGameObject();
  // A switch measures its knob's ends when it is enabled, so the window is activated before
  // InitializeChoices places the knobs.
  window.SetActive(true);
  // If the canvas is gone, the window keeps the parent it has.
  if (platform::Canvas* canvas = mainCanvas_.Get()) window.GetTransform().SetParent(&canvas->GetTransform(), false);
  window.GetTransform().SetAsLastSibling();
  InitializeChoices();
}

// Overwrites whatever the switches show. If advertisement sharing is stored as on and the user
// turns it off but leaves without saving, the next Show turns the switch back on.
void PrivacySettingsWindowController::InitializeChoices() {
  PrivacySettingsWindowView* view = view_.Get();
  if (!view) return;
  if (CustomToggle* ads = view->shareAdvertisementDataToggle.Get()) ads->SetIsOn(gdprModel_.ShareAdvertisementData());
  if (CustomToggle* analytics = view->shareAnalyticsAndSupportDataToggle.Get())
    analytics->SetIsOn(gdprModel_.ShareAnalyticsAndSupportData());
}

void PrivacySettingsWindowController::OnSaveMyChoicesButtonClick() {
  PrivacySettingsWindowView* view = view_.Get();
  if (!view) return;
  const CustomToggle* ads = view->shareAdvertisementDataToggle.Get();
  const CustomToggle* analytics = view->shareAnalyticsAndSupportDataToggle.Get();
  // Only full sharing is saved straight away. With advertisements on and analytics off, the
  // confirmation page comes first and nothing is stored yet. A missing switch counts as not on and
  // leads there too.
  if (ads && ads->IsOn() && analytics && analytics->IsOn()) {
    ApplyChanges();
    CloseWindow();
  } else {
    ShowConfirmation(true);
  }
}

void PrivacySettingsWindowController::OnConfirmChangesButtonClick() {
  ApplyChanges();
  // Hidden before the window closes, because Show does not reset this page and the next opening
  // would otherwise start on it.
  ShowConfirmation(false);
  CloseWindow();
}

// The switches keep the user's edits, so the choice can be adjusted and saved again.
void PrivacySettingsWindowController::OnBackToChoicesButtonClick() { ShowConfirmation(false); }

// Closes without ApplyChanges, which leaves the stored answers untouched.
void PrivacySettingsWindowController::OnBackToSettingsButtonClick() { CloseWindow(); }

// Reads the switches at the moment of the call, so what is stored is what the window shows when
// the user saves or confirms.
void PrivacySettingsWindowController::ApplyChanges() {
  PrivacySettingsWindowView* view = view_.Get();
  if (!view) return;
  const CustomToggle* ads = view->shareAdvertisementDataToggle.Get();
  const CustomToggle* analytics = view->shareAnalyticsAndSupportDataToggle.Get();
  // A switch the window lacks leaves its stored answer as it is.
  gdprModel_.SetShareAdvertisementDataNotify(ads ? ads->IsOn() : gdprModel_.ShareAdvertisementData());
  gdprModel_.SetShareAnalyticsAndSupportDataNotify(analytics ? analytics->IsOn()
                                                             : gdprModel_.ShareAnalyticsAndSupportData());
  // Called once, after both answers are in the model, so that it acts on the complete pair and not
  // on one new and one old value.
  gdprModel_.ApplySettingsChange();
}

void PrivacySettingsWindowController::CloseWindow() {
  // Only deactivated, so GdprRoot can show the same window again without building a new one.
  if (PrivacySettingsWindowView* view = view_.Get()) view->GetGameObject().SetActive(false);
}

void PrivacySettingsWindowController::ShowConfirmation(bool show) {
  PrivacySettingsWindowView* view = view_.Get();
  if (!view) return;
  if (platform::GameObject* page = view->confirmationScreen.Get()) page->SetActive(show);
}

}  // namespace GDPR
