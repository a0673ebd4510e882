// SPDX-License-Identifier: MIT
#include "ui/GDPR/GdprInterfaceController.h"

#include <stdexcept>
#include <utility>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Sdk.h"

namespace GDPR {
namespace {

// Connects the dialog's controls to the consent controller, through a view that may be gone by the
// time a control reports. The constructor only stores what it is given; Initialize has to run
// before a click does anything. Methods that touch the dialog fetch the view again and give up
// when it is null, and a missing control is passed over. The policy switch governs whether
// confirming is possible, and confirming ends the controller's work by dropping its subscriptions
// along with the dialog.
void SetText(platform::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

void SetInteractable(platform::Button* button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

}  // namespace

GdprInterfaceController::GdprInterfaceController(GdprInterfaceView& view,
                                                 std::shared_ptr<GdprController> gdprController,
                                                 std::shared_ptr<const GdprLinksSettings> gdprLinksSettings)
    : view_(&view), gdprController_(std::move(gdprController)), gdprLinksSettings_(std::move(gdprLinksSettings)) {
  // The members are tested, not the parameters, because the parameters have already been moved
  // from.
  if (!gdprController_) throw std::invalid_argument("GdprInterfaceController: no consent controller");
  if (!gdprLinksSettings_) throw std::invalid_argument("GdprInterfaceController: no links settings");
}

// Wires the controls first, then fills the texts, and last sets the buttons from the policy
// switch. If the view is already gone it logs and leaves the earlier subscriptions as they were.
void GdprInterfaceController::Initialize(const std::string& minAge) {
  GdprInterfaceView* view = view_.Get();
  if (!view) {
    platform::Log::Error("GdprInterfaceController: the dialog has gone before it was set up");
    return;
  }
  // Dropping the old subscriptions keeps a repeated call from running a handler twice for one
  // click.
  subscriptions_.clear();
  // The handlers capture this, so they must not outlive the controller; holding the subscriptions
  // in a member ties the two lifetimes together.
  auto onClick = [this](platform::Button* button, void (GdprInterfaceController::*handler)()) {
    if (button) subscriptions_.push_back(button->onClick.SubscribeScoped([this, handler] { (this->*handler)(); }));
  };
  onClick(view->ConfirmButton(), &GdprInterfaceController::OnConfirmButtonClick);
  if (CustomToggle* accept = view->AcceptPrivacyPolicy())
    subscriptions_.push_back(
        accept->onValueChanged.SubscribeScoped([this](bool on) { OnPrivacyPolicyAcceptChange(on); }));
  onClick(view->OpenPrivacyPolicy(), &GdprInterfaceController::OnOpenPrivacyPolicyClick);
  onClick(view->LearnMoreButton(), &GdprInterfaceController::OnOpenPrivacyPolicyClick);
  onClick(view->OpenAnalyticsPartners(), &GdprInterfaceController::OnOpenAnalyticsPartnersClick);
  onClick(view->OpenAdvertisementsPartners(), &GdprInterfaceController::OnOpenAdvertisementsPartnersClick);
  onClick(view->ClosePartnersLinks(), &GdprInterfaceController::OnClosePartnersLinksClick);

  InitializePartnersLink();
  // Appended rather than assigned, so the wording the template already has stays in front of the
  // name.
  if (platform::Text* welcome = view->WelcomeText())
    welcome->text += "\n<color=#4CD964><size=80>" + platform::Application::ProductName();
  SetText(view->ExplanationText(), gdprLinksSettings_->ExplanationText);
  // An empty minAge is allowed: the placeholder is then simply removed and the rest of the text is
  // kept.
  SetText(view->PrivacyPolicyText(), ReplaceAge(gdprLinksSettings_->PrivacyPolicyDescription, minAge));
  SetText(view->AdvertisementText(), gdprLinksSettings_->AdvertisementDescription);
  SetText(view->AnalyticsText(), gdprLinksSettings_->AnalyticsDescription);
  // Until the policy switch says otherwise (it reports its state on its first frame).
  const CustomToggle* accept = view->AcceptPrivacyPolicy();
  // A dialog without a policy switch counts as not accepted, so confirm stays unusable.
  OnPrivacyPolicyAcceptChange(accept && accept->IsOn());
}

std::string GdprInterfaceController::ReplaceAge(std::string text, const std::string& minAge) {
  static constexpr std::string_view kPlaceholder = "<age>";
  // The search resumes after the inserted word. In "over <age>!" with "sixteen" the match is at 5,
  // the text becomes "over sixteen!" and the next search starts at 5 + 7 = 12. A minAge that
  // itself held the placeholder therefore could not make the loop run forever.
  for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
       at = text.find(kPlaceholder, at + minAge.size()))
    text.replace(at, kPlaceholder.size(), minAge);
  return text;
}

void GdprInterfaceController::InitializePartnersLink() {
  GdprInterfaceView* view = view_.Get();
  if (!view) return;
  SetText(view->AdvertisementPartnersLinks(), gdprLinksSettings_->GetAdsUrlsText());
  SetText(view->AnalyticsAndSupportPartnersLinks(), gdprLinksSettings_->GetSupportUrlsText());
}

// Learn-more is switched together with confirm, while the separate privacy-policy button is left
// alone, so the policy can be read before it is accepted.
void GdprInterfaceController::OnPrivacyPolicyAcceptChange(bool accept) {
  GdprInterfaceView* view = view_.Get();
  if (!view) return;
  SetInteractable(view->ConfirmButton(), accept);
  SetInteractable(view->LearnMoreButton(), accept);
}

void GdprInterfaceController::OnOpenPrivacyPolicyClick() {
  // The opener refuses (and logs) an address that is not a web address.
  platform::Sdk::UrlOpener().OpenURL(gdprLinksSettings_->PrivacyPolicyURL);
}

// The two pages get opposite states from one flag, so they cannot both be switched on here. A page
// the template lacks does not stop the other from changing.
void GdprInterfaceController::ShowPartners(bool show) {
  GdprInterfaceView* view = view_.Get();
  if (!view) return;
  if (platform::GameObject* choices = view->CheckMarks()) choices->SetActive(!show);
  if (platform::GameObject* partners = view->PartnersLinks()) partners->SetActive(show);
}

// Both partner buttons lead to the same page, since that page carries both lists.
void GdprInterfaceController::OnOpenAnalyticsPartnersClick() { ShowPartners(true); }
void GdprInterfaceController::OnOpenAdvertisementsPartnersClick() { ShowPartners(true); }
void GdprInterfaceController::OnClosePartnersLinksClick() { ShowPartners(false); }

void GdprInterfaceController::OnConfirmButtonClick() {
  GdprInterfaceView* view = view_.Get();
  // One answer per dialog: a second tap in the frame the dialog goes changes nothing.
  if (!view || confirmed_) return;
  const CustomToggle* ads = view->ShareAdvertisementData();
  const CustomToggle* analytics = view->ShareAnalyticsData();
  const CustomToggle* accept = view->AcceptPrivacyPolicy();
  // Checked here as well as through the button's state, because this method is public. It returns
  // before confirmed_ is set, so a later confirm can still succeed.
  if (!accept || !accept->IsOn()) {
    platform::Log::Warning("GdprInterfaceController: confirm without the privacy policy accepted is ignored");
    return;
  }
  // Set before the consent controller is called, so a confirm raised from within that call returns
  // early instead of answering twice.
  confirmed_ = true;
  // A sharing switch the dialog lacks is handed over as false, meaning not shared.
  gdprController_->AcceptPrivacyPolicy(ads && ads->IsOn(), analytics && analytics->IsOn());
  // From here on the dialog's controls no longer call back into this object while it is hidden and
  // destroyed.
  subscriptions_.clear();
  platform::GameObject& dialog = view->GetGameObject();
  dialog.SetActive(false);
  platform::Engine::Current().Destroy(dialog);
}

}  // namespace GDPR
