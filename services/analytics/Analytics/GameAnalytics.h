// SPDX-License-Identifier: MIT
// The game's analytics facade: every game-side event is built here, with its name and
// parameters, and sent through the analytics fan-out (IAnalyticsService), which hands it to each
// analytics network. It also runs the analytics start-up (network initialisation, the once-only
// install and retention events, the session counter, the A/B segment), queues consent events
// that come before start-up, and owns the user-acquisition milestones (UaAnalytics).
//
// Every event sent is also kept in SentEvents() with the parameters it went out with, and
// written to the log as "Analytics event: <name> <parameters>", so that headless runs can see
// what was reported. Without a bound analytics service the events are only kept and logged.
// The members are virtual so that a test can watch them. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Ctor.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "services/analytics/Analytics/FirebaseService.h"
#include "services/analytics/Analytics/IAnalytics.h"
#include "services/analytics/Analytics/SentEvent.h"
#include "services/analytics/Analytics/UAOptimizationAnalytics.h"

namespace UserProfile {
class ProfileModel;
}
namespace GDPR::Scripts::Mediation {
class GdprMediationController;
}

namespace Analytics {

class GameAnalytics : public platform::IDisposable {
 public:
  /// Every argument is optional: without the analytics service events are only kept and
  /// logged, without the remote config no A/B group is tracked, without the level controller
  /// "sublevel_id" is empty, without the save container the once-only events and the settings
  /// event read no records and nothing is saved. The analytics-and-configuration service's
  /// start-up, when given, tells the consent receivers when that service is ready.
  using InjectCtor =
      platform::Ctor<IAnalyticsService*, RemoteConfig::GameRemoteConfig*, Game::Levels::LevelsDataController*,
                     QuillonCommon::SaveSystem::DataContainer*, FirebaseService*>;
  /// The wait of both start-up flows before they send, in milliseconds of real time.
  static constexpr int delayMs = 3000;

  GameAnalytics() : GameAnalytics(nullptr, nullptr, nullptr, nullptr) {}
  GameAnalytics(RemoteConfig::GameRemoteConfig* gameRemoteConfig,
                QuillonCommon::SaveSystem::DataContainer* dataContainer)
      : GameAnalytics(nullptr, gameRemoteConfig, nullptr, dataContainer) {}
  GameAnalytics(IAnalyticsService* analyticsService, RemoteConfig::GameRemoteConfig* gameRemoteConfig,
                Game::Levels::LevelsDataController* levelsDataController,
                QuillonCommon::SaveSystem::DataContainer* dataContainer, FirebaseService* firebaseService = nullptr);
  ~GameAnalytics() override;
  GameAnalytics(const GameAnalytics&) = delete;
  GameAnalytics& operator=(const GameAnalytics&) = delete;

  /// Start-up, not awaited: initialises every network, marks the analytics initialised and,
  /// delayMs later, starts the consent receivers when analytics is blocked, or else sends the
  /// consent events queued so far.
  virtual void Init(const UserProfile::ProfileModel& profileModel);
  /// Start-up, not awaited; delayMs later: the session counter +1, "bi_install" once,
  /// "bi_install_aso" once when the install referrer answers, "day_1_retention" once from 24 h
  /// after the install, a save, the launch milestones, and the A/B group. A once-only event's
  /// saved flag is set only once its send went through.
  virtual void TrackInstall(const UserProfile::ProfileModel& profileModel);
  /// Unsubscribes from OnNeedToTrackAbTestGroupId, clears ShouldTrackAbTestGroupId and, when
  /// initialised and "group_id" is not blank, sends "ab_segment" {"name": group id}.
  virtual void TrackABSegment();
  /// "game_increase_currency" {"currency_plus"} when increase, else "game_decrease_currency"
  /// {"currency_minus"}, with the amount as given, "item_type" and "currency_type".
  virtual void TrackWalletChange(int amount, bool increase, const std::string& changeSource,
                                 const std::string& currencyType);
  /// "game_start_level": common parameters and "step_number".
  virtual void StartLevel(const UserProfile::ProfileModel& profileModel, int stepNumber);
  /// "game_open_shop" or "game_close_shop": common parameters.
  virtual void TrackShopOpenEvent(bool isOpened, const UserProfile::ProfileModel& profileModel);
  /// eventName: common parameters and "popup_name".
  virtual void TrackOfferPopupEvent(const std::string& eventName, const std::string& popupName,
                                    const UserProfile::ProfileModel& profile);
  /// "game_complete_level" {"coins", "level_number" (the finished level's number: the level
  /// counter has already risen), "session_id", "attempts_count", "coins_earned"}, then the
  /// level milestone.
  virtual void CompleteLevel(int attemptsCount, int coinsEarned, const UserProfile::ProfileModel& profile);
  /// "game_fail_level": common parameters, "attempts_count" = attemptsCount - 1 (the death that
  /// opened the death window is counted already) and "step_number".
  virtual void FailLevel(int attemptsCount, int stepNumber, const UserProfile::ProfileModel& profile);
  /// "game_complete_step": common parameters and "step_number".
  virtual void CompleteStep(int stepNumber, const UserProfile::ProfileModel& profile);
  /// "game_get_item": common parameters, "item_type", "item_id", "qty", "currency_type",
  /// "coins_minus", "placement".
  virtual void TrackItemGet(const std::string& itemType, const std::string& itemId, int quantity,
                            const std::string& currencyType, int coinsMinus, const std::string& placement,
                            const UserProfile::ProfileModel& profile);
  /// "game_settings_saved" {"sound", "music", "haptic"} from the saved SettingsData, then a
  /// write of every saved record.
  virtual void OnTrackGameSettings();
  /// "ad_interstitial_start" {"placement"}.
  virtual void TrackAdInterstitialStartWorkaround(const std::string& placement);
  /// "gdpr_accepted" / "ccpa_accepted" {"date_time": now in UTC, RFC 1123}; queued until Init.
  virtual void TrackAgreementAccepted(const std::string& eventName);
  /// "gdpr_settings_saved" / "ccpa_settings_saved" {"source", "advertising", "analytics"
  /// ("On" / "Off")}; queued until Init.
  virtual void TrackPrivacySettingsSaved(const std::string& eventName, const std::string& source, bool isAdvertisingOn,
                                         bool isAnalyticsOn);

  /// The game's parameters of most events: "coins", "level_number" (levels won + 1),
  /// "session_id", "sublevel_id" (the scene of the level to play). A new object every call.
  EventParameters GetCommonParameters(const UserProfile::ProfileModel& profile) const;

  /// Sends an event with the given parameters through the analytics service, keeps it in
  /// SentEvents() and logs it.
  virtual void SendEvent(const std::string& eventName, nlohmann::ordered_json parameters);

  /// True when analytics must not be sent: a consent controller is registered and asks for the
  /// block. Every analytics network asks before sending. No consent controller is registered in
  /// this build, so nothing is blocked.
  static bool ShouldBlockAnalyticsSending();
  /// `time` in the invariant RFC 1123 pattern: "Sun, 27 Dec 2026 05:27:16 GMT" (taken as UTC).
  static std::string FormatRfc1123(const platform::DateTime& time);

  /// Disposes the consent receivers, when there are any. Safe to call again.
  void Dispose() override;
  /// The consent receivers started by Init (only when analytics was blocked), or null.
  GDPR::Scripts::Mediation::GdprMediationController* GdprMediation() const { return gdprMediationController_.get(); }

  bool IsInitialized() const { return isInitialized_; }
  /// Every event sent so far, oldest first.
  const std::vector<SentEvent>& SentEvents() const { return sent_; }
  /// The consent events waiting for Init, oldest first.
  const std::vector<std::pair<std::string, EventParameters>>& QueuedEvents() const { return eventsQueue_; }
  /// The names of the facade's operations called so far, oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }

  UAOptimizationAnalytics UaAnalytics;

 protected:
  void Called(std::string operation) { calls_.push_back(std::move(operation)); }
  /// What Init does at once: initialises the networks and marks the analytics initialised.
  void MarkInitialized();
  /// What TrackInstall does for the A/B group: TrackABSegment at once when the remote config
  /// already asks for it, else when it raises OnNeedToTrackAbTestGroupId.
  void TrackAbGroup();

 private:
  void SendOrQueue(const std::string& eventName, EventParameters parameters);
  void SendUserAcquisition(const std::string& eventName);
  void TrackInstallSteps(const UserProfile::ProfileModel& profile);
  void TrackInstallReferrer();
  void Save(const char* occasion);

  IAnalyticsService* analyticsService_;
  RemoteConfig::GameRemoteConfig* gameRemoteConfig_;
  Game::Levels::LevelsDataController* levelsDataController_;
  QuillonCommon::SaveSystem::DataContainer* dataContainer_;
  FirebaseService* firebaseService_;
  std::unique_ptr<GDPR::Scripts::Mediation::GdprMediationController> gdprMediationController_;
  // Ends with the facade, also when the remote config has gone first.
  platform::ScopedSubscription abSubscription_;
  // The start-up flows that wait on the clock look here before they go on.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::pair<std::string, EventParameters>> eventsQueue_;
  bool isInitialized_ = false;
  std::vector<SentEvent> sent_;
  std::vector<std::string> calls_;
};

}  // namespace Analytics
