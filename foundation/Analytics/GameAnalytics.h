// SPDX-License-Identifier: MIT
// The game's analytics facade, as the foundation, the gameplay and the interface call it.
//
// This build's facade sends no network traffic: each call records the event it stands for
// (name and the parameters the call itself supplies) in SentEvents() and writes a log line
// "Analytics event: <name> <parameters>", so that tests and headless runs can see what was
// reported. The common game parameters (coins, level number, session and sublevel ids) are not
// added. The members are virtual so that a test can watch them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Analytics/SentEvent.h"
#include "foundation/Analytics/UAOptimizationAnalytics.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Ctor.h"
#include "platform/Event.h"

namespace UserProfile {
class ProfileModel;
}

namespace Analytics {

class GameAnalytics {
 public:
  /// Both are optional: without the remote config no A/B group is tracked, without the save
  /// container the settings event reads no flags and nothing is saved.
  using InjectCtor = platform::Ctor<RemoteConfig::GameRemoteConfig*, QuillonCommon::SaveSystem::DataContainer*>;
  GameAnalytics() : GameAnalytics(nullptr, nullptr) {}
  GameAnalytics(RemoteConfig::GameRemoteConfig* gameRemoteConfig,
                QuillonCommon::SaveSystem::DataContainer* dataContainer);
  virtual ~GameAnalytics();
  GameAnalytics(const GameAnalytics&) = delete;
  GameAnalytics& operator=(const GameAnalytics&) = delete;

  /// Marks the analytics initialised (at once in this build).
  virtual void Init(const UserProfile::ProfileModel& profileModel);
  /// Tracks the A/B group: at once when the remote config already asks for it, else when it
  /// raises OnNeedToTrackAbTestGroupId.
  virtual void TrackInstall(const UserProfile::ProfileModel& profileModel);
  /// Unsubscribes from OnNeedToTrackAbTestGroupId, clears ShouldTrackAbTestGroupId and, when
  /// initialised and "group_id" is not blank, sends "ab_segment" {"name": group id}.
  virtual void TrackABSegment();
  /// "game_increase_currency" {"currency_plus"} when increase, else "game_decrease_currency"
  /// {"currency_minus"}, with the amount as given, "item_type" and "currency_type".
  virtual void TrackWalletChange(int amount, bool increase, const std::string& changeSource,
                                 const std::string& currencyType);
  /// "game_start_level" {"step_number"}.
  virtual void StartLevel(const UserProfile::ProfileModel& profileModel, int stepNumber);
  /// "game_open_shop" or "game_close_shop".
  virtual void TrackShopOpenEvent(bool isOpened, const UserProfile::ProfileModel& profileModel);
  /// eventName {"popup_name"}.
  virtual void TrackOfferPopupEvent(const std::string& eventName, const std::string& popupName,
                                    const UserProfile::ProfileModel& profile);
  /// "game_complete_level" {"attempts_count", "coins_earned"}.
  virtual void CompleteLevel(int attemptsCount, int coinsEarned, const UserProfile::ProfileModel& profile);
  /// "game_fail_level" {"attempts_count", "step_number"}.
  virtual void FailLevel(int attemptsCount, int stepNumber, const UserProfile::ProfileModel& profile);
  /// "game_complete_step" {"step_number"}.
  virtual void CompleteStep(int stepNumber, const UserProfile::ProfileModel& profile);
  /// "game_settings_saved" {"sound", "music", "haptic"} from the saved SettingsData, then a
  /// write of every saved record.
  virtual void OnTrackGameSettings();

  /// Sends an event with the given parameters (the advertising and other services report
  /// through this).
  virtual void SendEvent(const std::string& eventName, nlohmann::ordered_json parameters);

  /// True when analytics must not be sent; every analytics network asks before sending. No
  /// consent controller is registered in this build, so nothing is blocked.
  static bool ShouldBlockAnalyticsSending() { return false; }

  bool IsInitialized() const { return isInitialized_; }
  /// Every event sent so far, oldest first.
  const std::vector<SentEvent>& SentEvents() const { return sent_; }
  /// The names of the facade's operations called so far, oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }

  UAOptimizationAnalytics UaAnalytics;

 protected:
  void Called(std::string operation) { calls_.push_back(std::move(operation)); }
  /// What Init does with the profile: marks the analytics initialised.
  void MarkInitialized() { isInitialized_ = true; }
  /// What TrackInstall does for the A/B group: TrackABSegment at once when the remote config
  /// already asks for it, else when it raises OnNeedToTrackAbTestGroupId.
  void TrackAbGroup();

 private:
  RemoteConfig::GameRemoteConfig* gameRemoteConfig_;
  QuillonCommon::SaveSystem::DataContainer* dataContainer_;
  // Ends with the facade, also when the remote config has gone first.
  platform::ScopedSubscription abSubscription_;
  bool isInitialized_ = false;
  std::vector<SentEvent> sent_;
  std::vector<std::string> calls_;
};

}  // namespace Analytics
