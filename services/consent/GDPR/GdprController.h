// SPDX-License-Identifier: MIT
// The consent controller: decides at start-up whether the consent dialog must be shown (asking
// the region service while the user has not yet seen and accepted it), stores the user's
// answers through the model, and announces them as static events to the SDK receivers and the
// splash flow, and as analytics events to GameAnalytics.
//
// The module is off in this build (IS_GDPR_ENABLED): nothing creates a controller. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "services/consent/GDPR/GdprModel.h"
#include "services/consent/GDPR/GdprResponse.h"
#include "services/consent/GDPR/WWWTask.h"

namespace Analytics {
class GameAnalytics;
}

namespace GDPR {

class GdprController : public platform::IDisposable {
 public:
  static constexpr bool IS_GDPR_ENABLED = false;
  /// The source of a change made in the privacy-settings window.
  static constexpr const char* SettingsSource = "settings";

  using ValueSetEvent = platform::Event<bool, std::optional<std::string>>;

  /// The model, the region task and the settings are required (std::invalid_argument);
  /// without GameAnalytics no analytics event is sent.
  GdprController(std::shared_ptr<GdprModel> gdprModel, std::shared_ptr<WWWTask> wwwTask,
                 std::shared_ptr<const GdprLinksSettings> settings, ::Analytics::GameAnalytics* gameAnalytics);
  ~GdprController() override;
  GdprController(const GdprController&) = delete;
  GdprController& operator=(const GdprController&) = delete;

  /// Raised when the user accepts the privacy policy.
  static platform::Event<>& PrivacyPolicyAccepted();
  /// (share, source): the source is "settings" for a change in the privacy-settings window,
  /// absent otherwise.
  static ValueSetEvent& ShareAdvertisementDataValueSet();
  static ValueSetEvent& ShareAnalyticsDataValueSet();

  /// The dialog type of the last region answer ("none" until one asks for a dialog). Memory only.
  static std::string DialogueType;

  /// Subscribes to the model's four events; a second call does nothing.
  void Initialize();
  /// Removes them; safe to call again.
  void Dispose() override;

  /// True when the dialog must be shown. On a later run after acceptance the region service is
  /// not asked, the task is false and the stored answers are announced again.
  platform::Task<bool> GetGdprState();
  /// The task of the last GetGdprState (invalid before the first).
  platform::Task<bool> ShowGdprDialog() const;

  /// Stores the two answers, then marks the policy accepted (which raises the model's event).
  void AcceptPrivacyPolicy(bool shareAdvertisementData, bool shareAnalyticsData);

  bool ShareAnalyticsAndSupportData() const { return gdprModel_->ShareAnalyticsAndSupportData(); }
  bool DialogShown() const { return gdprModel_->DialogShown(); }
  bool IsPrivacyPolicyAccepted() const { return gdprModel_->AcceptPrivacyPolicy(); }
  /// Always true: once a controller is registered every analytics network drops its events.
  bool ShouldBlockAnalytics() const { return true; }

  GdprModel& Model() const { return *gdprModel_; }

  // The model's handlers.
  void OnPrivacyPolicyAccepted(bool shareAdvertisementData, bool shareAnalyticsData);
  void ShareAdvertisementDataChanged(bool value);
  void ShareAnalyticsDataChanged(bool value);
  void ProcessSettingsChangeApplied();

 private:
  void ServerRequest();
  void OnResponse(const GdprResponse& response, platform::TaskCompletionSource<bool>& source);
  void AnnounceStoredAnswers();
  /// The dialog kind the user was shown: the stored one, else the one of this run's answer.
  std::string ShownDialogType() const;

  std::shared_ptr<GdprModel> gdprModel_;
  std::shared_ptr<WWWTask> wwwTask_;
  std::shared_ptr<const GdprLinksSettings> settings_;
  ::Analytics::GameAnalytics* gameAnalytics_;
  std::optional<platform::TaskCompletionSource<bool>> showGdprDialogCompletionSource_;
  // The region answer looks here before it touches the controller.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool initialized_ = false;
  platform::SubscriptionId acceptedSubscription_ = 0;
  platform::SubscriptionId adsSubscription_ = 0;
  platform::SubscriptionId analyticsSubscription_ = 0;
  platform::SubscriptionId appliedSubscription_ = 0;
};

}  // namespace GDPR
