// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/GameAnalytics.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include <fmt/format.h>

#include "foundation/Core/Data/AnalyticsData.h"
#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Sdk.h"
#include "services/analytics/Analytics/AnalyticsClock.h"
#include "services/analytics/Analytics/AnalyticsEvents.h"
#include "services/analytics/InstallReffererBridge.h"
#include "services/consent/GDPR/GdprController.h"
#include "services/consent/GDPR/GdprInstance.h"
#include "services/consent/GDPR/Scripts/Mediation/GdprMediationController.h"

namespace Analytics {
namespace {

using Json = nlohmann::ordered_json;

// Builds the game's events as JSON objects and passes them to SendEvent, which logs them, hands
// them to the analytics service and records them; the day-1 and user-acquisition events use their
// own service calls but land in the same record. Init and TrackInstall each start a coroutine that
// waits, then checks the shared alive flag before it touches the facade. Consent events that come
// before Init wait in a queue, which Init's coroutine empties unless analytics is blocked. The
// once-only events follow the order send, flag, save, so an interrupted start-up repeats an event
// rather than losing it.
bool IsBlank(const std::string& text) {
  // Empty text counts as blank, because all_of holds over no characters. Taking unsigned char
  // keeps bytes above 127 from reaching isspace as negative values, which would be undefined.
  return std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
}

// A null container and a read that throws give the same null result. TrackInstallSteps then skips
// the once-only events but still saves the session count and runs the launch milestones.
std::shared_ptr<Core::Data::AnalyticsData> FindAnalyticsData(QuillonCommon::SaveSystem::DataContainer* container) {
  if (container == nullptr) return nullptr;
  try {
    return container->GetData<Core::Data::AnalyticsData>();
  } catch (const std::exception& e) {
    platform::Log::Warning("Analytics start-up without its saved record: {}", e.what());
    return nullptr;
  }
}

// A failed read gives an empty id, so the install events still go out, with an empty device id,
// and the start-up flow carries on.
std::string DeviceId() {
  try {
    return platform::Sdk::Attribution().DeviceId();
  } catch (const std::exception& e) {
    platform::Log::Warning("The attribution device id cannot be read: {}", e.what());
    return {};
  }
}

platform::Task<void> WaitStartUpDelay() {
  co_await platform::Delay(std::chrono::milliseconds(GameAnalytics::delayMs), platform::Clock::Real);
}

}  // namespace

// UaAnalytics is declared before the private members and is therefore built first. Its callback
// uses sent_, which does not exist yet at that point, so it must not be called while UaAnalytics
// is being constructed. For the same reason UaAnalytics gets the constructor argument and not the
// analyticsService_ member.
GameAnalytics::GameAnalytics(IAnalyticsService* analyticsService, RemoteConfig::GameRemoteConfig* gameRemoteConfig,
                             Game::Levels::LevelsDataController* levelsDataController,
                             QuillonCommon::SaveSystem::DataContainer* dataContainer, FirebaseService* firebaseService)
    : UaAnalytics(analyticsService,
                  [this](const std::string& name) {
                    platform::Log::Info("Analytics event: {} {{}} (user acquisition)", name);
                    sent_.push_back(SentEvent{name, Json::object(), true});
                  }),
      analyticsService_(analyticsService),
      gameRemoteConfig_(gameRemoteConfig),
      levelsDataController_(levelsDataController),
      dataContainer_(dataContainer),
      firebaseService_(firebaseService) {}

// Waiting coroutines hold their own reference to the flag, so it outlives the facade. Clearing it
// makes them return after their wait without reading a destroyed member.
GameAnalytics::~GameAnalytics() {
  *alive_ = false;
  Dispose();
}

void GameAnalytics::Dispose() {
  if (!gdprMediationController_) return;
  gdprMediationController_->Dispose();
  // The empty pointer makes a repeated call, such as the destructor's after an explicit Dispose,
  // return at the first check.
  gdprMediationController_.reset();
}

bool GameAnalytics::ShouldBlockAnalyticsSending() {
  const auto controller = GDPR::GdprInstance::Get();
  return controller != nullptr && controller->ShouldBlockAnalytics();
}

std::string GameAnalytics::FormatRfc1123(const platform::DateTime& time) {
  // Indexed by the day count modulo 7, so Monday has to stay first: 8 January 0001 is day 7, and 7
  // % 7 = 0 gives "Mon". The fixed English names keep the text independent of the device's locale.
  static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Converted before the weekday and the other fields are read, because the text ends in a literal
  // "GMT".
  const platform::DateTime utc = time.ToUniversalTime();
  // 0001-01-01 was a Monday.
  const auto dayOfWeek = static_cast<std::size_t>((utc.Ticks() / platform::DateTime::TicksPerDay) % 7);
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDays[dayOfWeek], utc.Day(), kMonths[utc.Month() - 1],
                     utc.Year(), utc.Hour(), utc.Minute(), utc.Second());
}

EventParameters GameAnalytics::GetCommonParameters(const UserProfile::ProfileModel& profile) const {
  std::string sublevel;
  if (levelsDataController_ != nullptr) {
    const auto& rows = levelsDataController_->GetLevelEntityData().Entities();
    // A negative index would turn into a huge unsigned value, so the single comparison below
    // rejects it as well as an index past the last row. The sublevel then stays empty.
    const auto row = static_cast<std::size_t>(profile.LevelIndex());
    if (row < rows.size()) sublevel = rows[row].SceneName();
  }
  return Json{{Parameters::COINS, profile.CurrencyCount()},
              {Parameters::LEVEL_NUMBER, profile.GlobalLevelIndex() + 1},
              {Parameters::SESSION_ID, profile.SessionId()},
              {Parameters::SUBLEVEL_ID, sublevel}};
}

void GameAnalytics::SendEvent(const std::string& eventName, Json parameters) {
  // A null document, which stands for absent parameters, is sent as an empty object.
  if (!parameters.is_object()) parameters = Json::object();
  // The replace handler puts a substitute character in place of invalid UTF-8. The default one
  // would throw, and the event would be lost before it was sent.
  platform::Log::Info("Analytics event: {} {}", eventName,
                      parameters.dump(-1, ' ', false, Json::error_handler_t::replace));
  // Mask -1 addresses every network. The parameters are moved into the record only after this
  // call, which still reads them.
  if (analyticsService_ != nullptr) analyticsService_->Track(eventName, parameters, true, -1);
  sent_.push_back(SentEvent{eventName, std::move(parameters)});
}

void GameAnalytics::MarkInitialized() {
  // The flag is set after the networks are initialised, because it lets SendOrQueue send directly.
  if (analyticsService_ != nullptr) analyticsService_->Init();
  isInitialized_ = true;
}

void GameAnalytics::Init(const UserProfile::ProfileModel&) {
  Called("Init");
  MarkInitialized();
  // The captures live in the lambda and not in the coroutine's frame, so the lambda has to stay
  // alive until the coroutine ends.
  platform::RunAndForget([this, alive = alive_]() -> platform::Task<void> {
    co_await WaitStartUpDelay();
    if (!*alive) co_return;
    // Asked after the wait, so that a consent answer given in the meantime counts.
    if (ShouldBlockAnalyticsSending()) {
      // The consent answers go to the SDKs; the queued events stay, as every network drops them.
      if (!gdprMediationController_) {
        gdprMediationController_ =
            std::make_unique<GDPR::Scripts::Mediation::GdprMediationController>(firebaseService_);
        gdprMediationController_->Initialize();
      }
      co_return;
    }
    // The queue is moved out and then cleared, since a moved-from vector has no guaranteed
    // content. A second Init therefore does not send the same events again.
    auto queued = std::move(eventsQueue_);
    eventsQueue_.clear();
    for (auto& [name, parameters] : queued) SendEvent(name, std::move(parameters));
  });
}

void GameAnalytics::TrackInstall(const UserProfile::ProfileModel& profileModel) {
  Called("TrackInstall");
  // The profile is held by address across the wait, so it has to live at least that long; the
  // alive flag covers only the facade.
  platform::RunAndForget([this, alive = alive_, profile = &profileModel]() -> platform::Task<void> {
    co_await WaitStartUpDelay();
    if (!*alive) co_return;
    TrackInstallSteps(*profile);
  });
}

void GameAnalytics::Save(const char* occasion) {
  if (dataContainer_ != nullptr) QuillonCommon::SaveSystem::TrySave(*dataContainer_, occasion);
}

void GameAnalytics::TrackInstallSteps(const UserProfile::ProfileModel& profile) {
  // Raised before everything else, so that the launch milestones below work from this session's
  // number. It happens on each launch, whether or not the analytics record can be read.
  profile.ProgressData().SetSessionId(profile.ProgressData().SessionId() + 1);
  const auto data = FindAnalyticsData(dataContainer_);
  if (data) {
    if (!data->IsInstallTracked()) {
      SendEvent(Events::BI_INSTALL, Json{{Parameters::APPSFLYER_DEVICE_ID, DeviceId()}});
      data->TrackInstall({});
      // Saved straight after the flag is set, so that a crash later in start-up does not lead to a
      // second install event on the next launch.
      Save("the install event");
    }
    if (!data->IsInstallAsoTracked()) TrackInstallReferrer();
    if (!data->IsDayOneRetentionTracked()) {
      const std::int64_t nowMs = AnalyticsClock::UtcNow().ToUnixTimeMilliseconds();
      constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
      // Both times are Unix milliseconds: an install at 1,000 makes the event due from 86,401,000
      // on. There is no upper limit, so a player who first returns after a week still triggers it,
      // unlike the bounded window in UaAnalytics.
      if (data->InstallTime() + kDayMs <= nowMs) {
        platform::Log::Info("DAY 1 RETENTION");
        Json parameters{{Parameters::APPSFLYER_DEVICE_ID, DeviceId()}};
        // This event goes through TrackDayOne so that the service can deliver it in its own way.
        // As that bypasses SendEvent, the logging and recording are repeated here.
        platform::Log::Info("Analytics event: {} {}", Events::DAY_1_RETENTION, parameters.dump());
        if (analyticsService_ != nullptr) analyticsService_->TrackDayOne(Events::DAY_1_RETENTION, parameters);
        sent_.push_back(SentEvent{Events::DAY_1_RETENTION, std::move(parameters)});
        data->TrackDayOneRetention({});
        Save("the day-1 retention event");
      }
    }
  }
  Save("the session count");
  // Without a record no install time is passed, and UaAnalytics then depends on its own stored
  // preference.
  UaAnalytics.SendOnLaunchEvents(profile, data ? std::optional<std::int64_t>(data->InstallTime()) : std::nullopt);
  TrackAbGroup();
}

void GameAnalytics::TrackInstallReferrer() {
  platform::RunAndForget([this, alive = alive_]() -> platform::Task<void> {
    std::string details = co_await InstallReffererBridge::GetAttributionDetails();
    if (!*alive) co_return;
    // The record is read again after the wait, because another referrer request may have set the
    // flag meanwhile. Without this second check both would send the event.
    const auto data = FindAnalyticsData(dataContainer_);
    if (!data || data->IsInstallAsoTracked()) co_return;
    SendEvent(Events::BI_INSTALL_ASO,
              Json{{Parameters::APPSFLYER_DEVICE_ID, DeviceId()}, {Parameters::STORE_AD_JSON, std::move(details)}});
    data->TrackInstallAso({});
    Save("the install referrer event");
  });
}

void GameAnalytics::TrackAbGroup() {
  if (gameRemoteConfig_ == nullptr) return;
  // The flag covers a request made before this call, the subscription one that comes later. The
  // Active check keeps a repeated TrackInstall from subscribing twice.
  if (gameRemoteConfig_->ShouldTrackAbTestGroupId) {
    TrackABSegment();
  } else if (!abSubscription_.Active()) {
    abSubscription_ = gameRemoteConfig_->OnNeedToTrackAbTestGroupId.SubscribeScoped([this] { TrackABSegment(); });
  }
}

void GameAnalytics::TrackABSegment() {
  Called("TrackABSegment");
  if (gameRemoteConfig_ == nullptr) return;
  // The subscription and the flag are cleared before the test below, so the request is used up
  // even when the group id is blank or analytics is not initialised.
  abSubscription_.Reset();
  gameRemoteConfig_->ShouldTrackAbTestGroupId = false;
  if (isInitialized_ && !IsBlank(gameRemoteConfig_->abTestGroupId)) {
    SendEvent(Events::AB_SEGMENT, Json{{Parameters::NAME, gameRemoteConfig_->abTestGroupId}});
    platform::Log::Info("TrackABSegment ab_segment -> {}", gameRemoteConfig_->abTestGroupId);
  }
}

void GameAnalytics::TrackWalletChange(int amount, bool increase, const std::string& changeSource,
                                      const std::string& currencyType) {
  Called("TrackWalletChange");
  // The direction is told by the event name and the key, not by a sign: a decrease of 50 is sent
  // as 50 under the minus key.
  SendEvent(increase ? Events::GAME_INCREASE_CURRENCY : Events::GAME_DECREASE_CURRENCY,
            Json{{increase ? Parameters::CURRENCY_PLUS : Parameters::CURRENCY_MINUS, amount},
                 {Parameters::ITEM_TYPE, changeSource},
                 {Parameters::CURRENCY_TYPE, currencyType}});
}

void GameAnalytics::StartLevel(const UserProfile::ProfileModel& profile, int stepNumber) {
  Called("StartLevel");
  auto parameters = GetCommonParameters(profile);
  // The JSON type keeps insertion order, so the step number follows the common parameters in the
  // log and the record.
  parameters[Parameters::STEP_NUMBER] = stepNumber;
  SendEvent(Events::GAME_START_LEVEL, std::move(parameters));
}

void GameAnalytics::TrackShopOpenEvent(bool isOpened, const UserProfile::ProfileModel& profile) {
  Called("TrackShopOpenEvent");
  SendEvent(isOpened ? Events::GAME_OPEN_SHOP : Events::GAME_CLOSE_SHOP, GetCommonParameters(profile));
}

void GameAnalytics::TrackOfferPopupEvent(const std::string& eventName, const std::string& popupName,
                                         const UserProfile::ProfileModel& profile) {
  Called("TrackOfferPopupEvent");
  auto parameters = GetCommonParameters(profile);
  parameters[Parameters::POPUP_NAME] = popupName;
  SendEvent(eventName, std::move(parameters));
}

void GameAnalytics::CompleteLevel(int attemptsCount, int coinsEarned, const UserProfile::ProfileModel& profile) {
  Called("CompleteLevel");
  // Used without the + 1 of GetCommonParameters, because the index has already risen: winning
  // level 5 moves it from 4 to 5, and 5 is reported. The milestone check below needs the same
  // number.
  const int finishedLevel = profile.GlobalLevelIndex();
  SendEvent(Events::GAME_COMPLETE_LEVEL, Json{{Parameters::COINS, profile.CurrencyCount()},
                                              {Parameters::LEVEL_NUMBER, finishedLevel},
                                              {Parameters::SESSION_ID, profile.SessionId()},
                                              {Parameters::ATTEMPTS_COUNT, attemptsCount},
                                              {Parameters::COINS_EARNED, coinsEarned}});
  UaAnalytics.TryTrackLevelFinished(finishedLevel);
}

void GameAnalytics::FailLevel(int attemptsCount, int stepNumber, const UserProfile::ProfileModel& profile) {
  Called("FailLevel");
  auto parameters = GetCommonParameters(profile);
  // An attemptsCount of 3 is reported as 2, whereas CompleteLevel sends its count unchanged.
  parameters[Parameters::ATTEMPTS_COUNT] = attemptsCount - 1;
  parameters[Parameters::STEP_NUMBER] = stepNumber;
  SendEvent(Events::GAME_FAIL_LEVEL, std::move(parameters));
}

void GameAnalytics::CompleteStep(int stepNumber, const UserProfile::ProfileModel& profile) {
  Called("CompleteStep");
  auto parameters = GetCommonParameters(profile);
  parameters[Parameters::STEP_NUMBER] = stepNumber;
  SendEvent(Events::GAME_COMPLETE_STEP, std::move(parameters));
}

void GameAnalytics::TrackItemGet(const std::string& itemType, const std::string& itemId, int quantity,
                                 const std::string& currencyType, int coinsMinus, const std::string& placement,
                                 const UserProfile::ProfileModel& profile) {
  Called("TrackItemGet");
  auto parameters = GetCommonParameters(profile);
  parameters[Parameters::ITEM_TYPE] = itemType;
  parameters[Parameters::ITEM_ID] = itemId;
  parameters[Parameters::QTY] = quantity;
  parameters[Parameters::CURRENCY_TYPE] = currencyType;
  parameters[Parameters::COINS_MINUS] = coinsMinus;
  parameters[Parameters::PLACEMENT] = placement;
  SendEvent(Events::GAME_GET_ITEM, std::move(parameters));
}

void GameAnalytics::OnTrackGameSettings() {
  Called("OnTrackGameSettings");
  // Without a container the event still goes out, with no parameters, and there is nothing to
  // save.
  if (dataContainer_ == nullptr) {
    SendEvent(Events::GAME_SETTINGS_SAVED, Json::object());
    return;
  }
  const auto settings = dataContainer_->GetData<UI::Windows::Settings::SettingsData>();
  SendEvent(Events::GAME_SETTINGS_SAVED, Json{{Parameters::SOUND, settings->soundEnabled},
                                              {Parameters::MUSIC, settings->musicEnabled},
                                              {Parameters::HAPTIC, settings->hapticEnabled}});
  QuillonCommon::SaveSystem::TrySave(*dataContainer_, "the game settings");
}

void GameAnalytics::TrackAdInterstitialStartWorkaround(const std::string& placement) {
  Called("TrackAdInterstitialStartWorkaround");
  SendEvent(Events::AD_INTERSTITIAL_START, Json{{Parameters::PLACEMENT, placement}});
}

void GameAnalytics::SendOrQueue(const std::string& eventName, EventParameters parameters) {
  // Init sets this flag before its wait, so a consent event that arrives during the wait is sent
  // at once, ahead of those still queued.
  if (isInitialized_)
    SendEvent(eventName, std::move(parameters));
  else
    eventsQueue_.emplace_back(eventName, std::move(parameters));
}

void GameAnalytics::TrackAgreementAccepted(const std::string& eventName) {
  Called("TrackAgreementAccepted");
  // The time is taken at acceptance, so an event that waits in the queue still reports when the
  // player agreed and not when it was sent.
  SendOrQueue(eventName, Json{{Parameters::DATE_TIME, FormatRfc1123(AnalyticsClock::UtcNow())}});
}

void GameAnalytics::TrackPrivacySettingsSaved(const std::string& eventName, const std::string& source,
                                              bool isAdvertisingOn, bool isAnalyticsOn) {
  Called("TrackPrivacySettingsSaved");
  // The choices are sent as texts, unlike the plain booleans of the game settings event.
  SendOrQueue(eventName, Json{{Parameters::SOURCE, source},
                              {Parameters::ADVERTISING, isAdvertisingOn ? Values::ON : Values::OFF},
                              {Parameters::ANALYTICS, isAnalyticsOn ? Values::ON : Values::OFF}});
}

}  // namespace Analytics
