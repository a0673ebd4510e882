// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/GdprController.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "platform/Log.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace GDPR {
namespace {

// Carries the consent decision from launch to the receivers. GetGdprState settles its task from
// the model when the stored state suffices; otherwise it asks the region service, and OnResponse
// settles that same task. Choices written to the model come back through the subscriptions made by
// Initialize and leave as static events or analytics calls, so without Initialize those changes go
// unannounced. The static events are shared by the whole process and outlive any one controller.
constexpr const char* kNone = "none";
constexpr const char* kGdpr = "gdpr";
constexpr const char* kCcpa = "ccpa";
constexpr const char* kPopupSource = "popup";

std::string Lower(const std::string& text) {
  std::string out = text;
  // std::tolower is undefined for negative values other than EOF, so each char is taken as
  // unsigned first.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

// Everything but "gdpr" in any letter case counts as CCPA: "GDPR" gives gdpr_settings_saved, while
// "none" or an unknown type gives ccpa_settings_saved.
std::string SettingsSavedEvent(const std::string& dialogType) {
  return Lower(dialogType) == kGdpr ? "gdpr_settings_saved" : "ccpa_settings_saved";
}

}  // namespace

std::string GdprController::DialogueType = kNone;

platform::Event<>& GdprController::PrivacyPolicyAccepted() {
  static platform::Event<> event;
  return event;
}

GdprController::ValueSetEvent& GdprController::ShareAdvertisementDataValueSet() {
  static ValueSetEvent event;
  return event;
}

GdprController::ValueSetEvent& GdprController::ShareAnalyticsDataValueSet() {
  static ValueSetEvent event;
  return event;
}

GdprController::GdprController(std::shared_ptr<GdprModel> gdprModel, std::shared_ptr<WWWTask> wwwTask,
                               std::shared_ptr<const GdprLinksSettings> settings,
                               ::Analytics::GameAnalytics* gameAnalytics)
    : gdprModel_(std::move(gdprModel)),
      wwwTask_(std::move(wwwTask)),
      settings_(std::move(settings)),
      gameAnalytics_(gameAnalytics) {
  if (!gdprModel_ || !wwwTask_ || !settings_)
    throw std::invalid_argument("GdprController needs its model, region task and settings");
}

// A region answer that arrives later finds the flag down and returns, so the task it would have
// settled is not settled by it.
GdprController::~GdprController() {
  *alive_ = false;
  Dispose();
}

void GdprController::Initialize() {
  if (initialized_) return;
  // Set before subscribing, because the last subscription can run handlers at once and a nested
  // Initialize must not subscribe twice.
  initialized_ = true;
  adsSubscription_ =
      gdprModel_->ShareAdvertisementDataChanged.Subscribe([this](bool value) { ShareAdvertisementDataChanged(value); });
  analyticsSubscription_ =
      gdprModel_->ShareAnalyticsDataChanged.Subscribe([this](bool value) { ShareAnalyticsDataChanged(value); });
  appliedSubscription_ = gdprModel_->OnSettingsChangeApplied.Subscribe([this] { ProcessSettingsChangeApplied(); });
  // Last: with the policy accepted already, this announces the stored answers at once.
  acceptedSubscription_ = gdprModel_->SubscribePrivacyPolicyAccepted(
      [this](bool ads, bool analytics) { OnPrivacyPolicyAccepted(ads, analytics); });
}

void GdprController::Dispose() {
  if (!initialized_) return;
  initialized_ = false;
  // The handlers capture this and the shared model may outlive the controller, so all four must
  // go. The ids are zeroed on the way, and Initialize may then be called again.
  gdprModel_->UnsubscribePrivacyPolicyAccepted(std::exchange(acceptedSubscription_, 0));
  gdprModel_->ShareAdvertisementDataChanged.Unsubscribe(std::exchange(adsSubscription_, 0));
  gdprModel_->ShareAnalyticsDataChanged.Unsubscribe(std::exchange(analyticsSubscription_, 0));
  gdprModel_->OnSettingsChangeApplied.Unsubscribe(std::exchange(appliedSubscription_, 0));
}

platform::Task<bool> GdprController::GetGdprState() {
  platform::TaskCompletionSource<bool> source;
  // ShowGdprDialog follows the latest call only. An earlier request still under way settles its
  // own task, since ServerRequest captures the source by value.
  showGdprDialogCompletionSource_ = source;
  auto task = source.GetTask();
  // FirstRun is read first: the reading itself marks the first run as over.
  if (!gdprModel_->FirstRun() && gdprModel_->DialogShown() && gdprModel_->AcceptPrivacyPolicy()) {
    // Reached only on a later run with the dialog both shown and accepted; shown but not accepted
    // asks the region service again. The task is settled before the stored answers go out.
    source.TrySetResult(false);
    AnnounceStoredAnswers();
  } else {
    ServerRequest();
  }
  return task;
}

platform::Task<bool> GdprController::ShowGdprDialog() const {
  if (!showGdprDialogCompletionSource_) return {};
  return showGdprDialogCompletionSource_->GetTask();
}

// Needs the completion source that GetGdprState has just stored; it is dereferenced without a
// test.
void GdprController::ServerRequest() {
  wwwTask_->WebRequest(
      settings_->ProdCheckServerURL,
      [this, alive = alive_, source = *showGdprDialogCompletionSource_](const GdprResponse& response) mutable {
        if (*alive) OnResponse(response, source);
      },
      settings_->RequestTimeoutSeconds);
}

void GdprController::OnResponse(const GdprResponse& response, platform::TaskCompletionSource<bool>& source) {
  if (!response.dialogType.empty() && response.dialogType != kNone) {
    DialogueType = response.dialogType;
    // Stored as soon as the region asks for a dialog, not when the user answers. Leaving the app
    // before accepting therefore gives shown but not accepted, and the next start asks the region
    // again.
    gdprModel_->SetDialogShown(true);
    gdprModel_->SetShownDialogType(response.dialogType);
    gdprModel_->MinAge = response.minAge;
    source.TrySetResult(true);
    if (gameAnalytics_ != nullptr) {
      const std::string type = Lower(response.dialogType);
      if (type == kGdpr)
        gameAnalytics_->TrackAgreementAccepted("gdpr_accepted");
      else if (type == kCcpa)
        gameAnalytics_->TrackAgreementAccepted("ccpa_accepted");
    }
    return;
  }
  DialogueType = kNone;
  // The region wants no dialog now, but one was asked for earlier, perhaps under another region:
  // the stored answers still hold and are announced in place of the defaults.
  if (gdprModel_->DialogShown()) {
    AnnounceStoredAnswers();
    if (gameAnalytics_ != nullptr)
      gameAnalytics_->TrackPrivacySettingsSaved(SettingsSavedEvent(ShownDialogType()), kPopupSource,
                                                gdprModel_->ShareAdvertisementData(),
                                                gdprModel_->ShareAnalyticsAndSupportData());
  } else {
    // With no dialog ever asked for, both kinds of sharing are announced as allowed. This is
    // announced only; nothing is written to the model here.
    ShareAdvertisementDataValueSet().Invoke(true, std::nullopt);
    ShareAnalyticsDataValueSet().Invoke(true, std::nullopt);
  }
  // Settled last, so the values are out before the task completes, the reverse of the stored path
  // in GetGdprState.
  source.TrySetResult(false);
}

void GdprController::AnnounceStoredAnswers() {
  ShareAdvertisementDataValueSet().Invoke(gdprModel_->ShareAdvertisementData(), std::nullopt);
  ShareAnalyticsDataValueSet().Invoke(gdprModel_->ShareAnalyticsAndSupportData(), std::nullopt);
}

std::string GdprController::ShownDialogType() const {
  std::string stored = gdprModel_->ShownDialogType();
  // The stored type comes first because DialogueType starts each run as "none" and OnResponse sets
  // it back to "none" when no dialog is needed. A stored "gdpr" thus still selects
  // gdpr_settings_saved.
  if (!stored.empty()) return stored;
  return DialogueType;
}

void GdprController::AcceptPrivacyPolicy(bool shareAdvertisementData, bool shareAnalyticsData) {
  gdprModel_->SetShareAdvertisementData(shareAdvertisementData);
  gdprModel_->SetShareAnalyticsAndSupportData(shareAnalyticsData);
  // Must stay last: acceptance raises the event that carries both answers, so they have to be in
  // the model by then.
  gdprModel_->SetAcceptPrivacyPolicy(true);
}

void GdprController::OnPrivacyPolicyAccepted(bool shareAdvertisementData, bool shareAnalyticsData) {
  // This event carries no values; the two answers follow it, advertisement first.
  PrivacyPolicyAccepted().Invoke();
  ShareAdvertisementDataValueSet().Invoke(shareAdvertisementData, std::nullopt);
  ShareAnalyticsDataValueSet().Invoke(shareAnalyticsData, std::nullopt);
}

void GdprController::ShareAdvertisementDataChanged(bool value) {
  ShareAdvertisementDataValueSet().Invoke(value, std::string(SettingsSource));
}

void GdprController::ShareAnalyticsDataChanged(bool value) {
  ShareAnalyticsDataValueSet().Invoke(value, std::string(SettingsSource));
}

// Sends one analytics event with both current values when the changes are applied; the two
// handlers above only announce single values and send no analytics.
void GdprController::ProcessSettingsChangeApplied() {
  if (gameAnalytics_ == nullptr) return;
  gameAnalytics_->TrackPrivacySettingsSaved(SettingsSavedEvent(ShownDialogType()), SettingsSource,
                                            gdprModel_->ShareAdvertisementData(),
                                            gdprModel_->ShareAnalyticsAndSupportData());
}

}  // namespace GDPR
