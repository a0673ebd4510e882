// SPDX-License-Identifier: MIT
#include "foundation/Analytics/GameAnalytics.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "platform/Log.h"

namespace Analytics {
namespace {

using Json = nlohmann::ordered_json;

// True for an empty string too, since all_of holds over no characters. The unsigned char parameter
// matters: std::isspace is undefined for the negative values that a signed char gives for bytes
// above 127.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
}

}  // namespace

// The tracker gets a lambda over `this`, so its milestone events go through the virtual SendEvent
// and reach an override as well. The lambda is only stored here, before the private members exist,
// and must not be called until construction is done.
GameAnalytics::GameAnalytics(RemoteConfig::GameRemoteConfig* gameRemoteConfig,
                             QuillonCommon::SaveSystem::DataContainer* dataContainer)
    : UaAnalytics([this](const std::string& name, Json parameters) { SendEvent(name, std::move(parameters)); }),
      gameRemoteConfig_(gameRemoteConfig),
      dataContainer_(dataContainer) {}

GameAnalytics::~GameAnalytics() = default;

// The tracking methods below end here. There is no check of isInitialized_, so events sent before
// Init are recorded too; only TrackABSegment looks at that flag. The log line comes first because
// the next one moves the parameters away.
void GameAnalytics::SendEvent(const std::string& eventName, Json parameters) {
  platform::Log::Info("Analytics event: {} {}", eventName, parameters.dump());
  sent_.push_back(SentEvent{eventName, std::move(parameters)});
}

void GameAnalytics::Init(const UserProfile::ProfileModel&) {
  Called("Init");
  MarkInitialized();
}

// Call Init first: a group already waiting in the remote config is otherwise used up without an
// event.
void GameAnalytics::TrackInstall(const UserProfile::ProfileModel&) {
  Called("TrackInstall");
  TrackAbGroup();
}

void GameAnalytics::TrackAbGroup() {
  if (gameRemoteConfig_ == nullptr) return;
  if (gameRemoteConfig_->ShouldTrackAbTestGroupId) {
    TrackABSegment();
  } else if (!abSubscription_.Active()) {
    abSubscription_ = gameRemoteConfig_->OnNeedToTrackAbTestGroupId.SubscribeScoped([this] { TrackABSegment(); });
  }
}

void GameAnalytics::TrackABSegment() {
  Called("TrackABSegment");
  if (gameRemoteConfig_ == nullptr) return;
  // The subscription and the flag are cleared before the conditions are tested, so a request is
  // consumed even when the group id is blank or Init has not run.
  abSubscription_.Reset();
  gameRemoteConfig_->ShouldTrackAbTestGroupId = false;
  if (isInitialized_ && !IsBlank(gameRemoteConfig_->abTestGroupId))
    SendEvent("ab_segment", Json{{"name", gameRemoteConfig_->abTestGroupId}});
}

void GameAnalytics::TrackWalletChange(int amount, bool increase, const std::string& changeSource,
                                      const std::string& currencyType) {
  // The direction shows in the event name and the key, not in the sign: spending 50 with increase
  // false gives "game_decrease_currency" with "currency_minus" 50.
  Called("TrackWalletChange");
  SendEvent(increase ? "game_increase_currency" : "game_decrease_currency",
            Json{{increase ? "currency_plus" : "currency_minus", amount},
                 {"item_type", changeSource},
                 {"currency_type", currencyType}});
}

void GameAnalytics::StartLevel(const UserProfile::ProfileModel&, int stepNumber) {
  Called("StartLevel");
  SendEvent("game_start_level", Json{{"step_number", stepNumber}});
}

void GameAnalytics::TrackShopOpenEvent(bool isOpened, const UserProfile::ProfileModel&) {
  Called("TrackShopOpenEvent");
  // Json::object() makes the parameters an empty object; a default-constructed Json would be null
  // and be logged as such.
  SendEvent(isOpened ? "game_open_shop" : "game_close_shop", Json::object());
}

void GameAnalytics::TrackOfferPopupEvent(const std::string& eventName, const std::string& popupName,
                                         const UserProfile::ProfileModel&) {
  Called("TrackOfferPopupEvent");
  SendEvent(eventName, Json{{"popup_name", popupName}});
}

void GameAnalytics::CompleteLevel(int attemptsCount, int coinsEarned, const UserProfile::ProfileModel&) {
  Called("CompleteLevel");
  SendEvent("game_complete_level", Json{{"attempts_count", attemptsCount}, {"coins_earned", coinsEarned}});
}

void GameAnalytics::FailLevel(int attemptsCount, int stepNumber, const UserProfile::ProfileModel&) {
  Called("FailLevel");
  SendEvent("game_fail_level", Json{{"attempts_count", attemptsCount}, {"step_number", stepNumber}});
}

void GameAnalytics::CompleteStep(int stepNumber, const UserProfile::ProfileModel&) {
  Called("CompleteStep");
  SendEvent("game_complete_step", Json{{"step_number", stepNumber}});
}

void GameAnalytics::OnTrackGameSettings() {
  Called("OnTrackGameSettings");
  // Without a container the event still goes out, with no flags, and the return skips both the
  // read and the save.
  if (dataContainer_ == nullptr) {
    SendEvent("game_settings_saved", Json::object());
    return;
  }
  const auto settings = dataContainer_->GetData<UI::Windows::Settings::SettingsData>();
  SendEvent(
      "game_settings_saved",
      Json{{"sound", settings->soundEnabled}, {"music", settings->musicEnabled}, {"haptic", settings->hapticEnabled}});
  QuillonCommon::SaveSystem::TrySave(*dataContainer_, "the game settings");
}

}  // namespace Analytics
