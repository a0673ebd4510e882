// SPDX-License-Identifier: MIT
#include "MediationStandIn.h"

#include <chrono>
#include <utility>

#include "ScriptedAnswer.h"
#include "platform/Delay.h"
#include "platform/MainThreadQueue.h"

namespace platform::detail {
namespace {

using Load = SdkSettings::Mediation::Load;
using Show = SdkSettings::Mediation::Show;

// Plays an ad-mediation SDK from a script: calls are logged and their outcomes come back later as
// events on the main thread. A unit is registered, requested, loaded and then shown; Refused stops
// requests and shows until initialization has ended and the unit is registered, Load and the show
// methods move the unit's flags, and Later delivers the outcome. The flags sit in one map per
// kind, shared by these methods, and delayed answers look their unit up again when they run. Ids
// that must not reach the log are written only as set or unset.
const char* SetOrUnset(const std::string& secret) { return secret.empty() ? "<unset>" : "<set>"; }

}  // namespace

MediationStandIn::MediationStandIn(SdkSettings::Mediation settings, std::shared_ptr<SdkCallLog> log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

// What is still scheduled checks `alive_` and is dropped.
MediationStandIn::~MediationStandIn() = default;

// Unlike AnswerAfter, a delay of 0 goes through the main-thread queue, so a method such as
// ShowRewarded has returned before its events are raised.
void MediationStandIn::Later(int afterMs, std::function<void()> answer) {
  if (afterMs < 0) return;
  auto guarded = [alive = std::weak_ptr<int>(alive_), answer = std::move(answer)] {
    if (alive.lock()) answer();
  };
  if (afterMs == 0) {
    MainThreadQueue::Instance().Post(std::move(guarded));
    return;
  }
  Task<void> wait = Delay(std::chrono::milliseconds(afterMs), Clock::Real);
  // A delay that ends without success, for instance a cancelled one, drops the answer.
  wait.OnCompleted([guarded = std::move(guarded)](const Task<void>& ended) {
    if (ended.IsCompletedSuccessfully()) guarded();
  });
}

void MediationStandIn::InitializeSdk(const MediationSdkConfiguration& configuration) {
  RequireMainThread("InitializeSdk");
  log_->Record("mediation", "InitializeSdk",
               {{"adUnitId", SetOrUnset(configuration.adUnitId)}, {"logLevel", configuration.logLevel}});
  // A repeated call is logged but starts no second timer, so SdkInitialized is raised at most
  // once.
  if (starting_ || initialized_) return;
  starting_ = true;
  // With a negative time this answer never runs: `starting_` stays true and Refused keeps turning
  // calls away.
  Later(settings_.initAfterMs, [this] {
    starting_ = false;
    // Set before the event, so a subscriber can already request advertisements from its handler.
    initialized_ = true;
    SdkInitialized();
  });
}

void MediationStandIn::ReportApplicationOpen(const std::string& storeAppId) {
  RequireMainThread("ReportApplicationOpen");
  log_->Record("mediation", "ReportApplicationOpen", {{"storeAppId", SetOrUnset(storeAppId)}});
}

void MediationStandIn::EnableLocationSupport(bool enabled) {
  RequireMainThread("EnableLocationSupport");
  log_->Record("mediation", "EnableLocationSupport", {{"enabled", enabled}});
}

// The new status is readable at once and the event follows at a later drain. Both values are
// captured, so quick changes are reported one by one: Unknown to Granted to Revoked gives
// (Unknown, Granted) and then (Granted, Revoked). Setting the same status again raises nothing.
void MediationStandIn::SetConsent(MediationConsentStatus status) {
  const auto old = consent_;
  consent_ = status;
  if (old != status) Later(0, [this, old, status] { ConsentStatusChanged(old, status); });
}

void MediationStandIn::GrantConsent() {
  RequireMainThread("GrantConsent");
  log_->Record("mediation", "GrantConsent");
  SetConsent(MediationConsentStatus::Granted);
}

void MediationStandIn::RevokeConsent() {
  RequireMainThread("RevokeConsent");
  log_->Record("mediation", "RevokeConsent");
  SetConsent(MediationConsentStatus::Revoked);
}

void MediationStandIn::Register(const char* call, Kind kind, const std::vector<std::string>& units) {
  RequireMainThread(call);
  log_->Record("mediation", call, {{"units", units}});
  // Being a key of this map is what counts as registered. try_emplace leaves a known unit's flags
  // and chosen reward alone, and registration does not wait for initialization.
  for (const auto& unit : units) Units(kind).try_emplace(unit);
}

void MediationStandIn::RegisterRewardedUnits(const std::vector<std::string>& units) {
  Register("RegisterRewardedUnits", Kind::Rewarded, units);
}
void MediationStandIn::RegisterInterstitialUnits(const std::vector<std::string>& units) {
  Register("RegisterInterstitialUnits", Kind::Interstitial, units);
}
void MediationStandIn::RegisterBannerUnits(const std::vector<std::string>& units) {
  Register("RegisterBannerUnits", Kind::Banner, units);
}

// Logs the call whether or not it may go on, so callers hand over their arguments here and do not
// record them again. They must return on true before using Units(kind)[unit], which would
// otherwise register an unknown unit by inserting it.
bool MediationStandIn::Refused(const char* call, const std::string& unit, Kind kind, nlohmann::json args) {
  RequireMainThread(call);
  args["unit"] = unit;
  const char* why = nullptr;
  // Only one reason is given, and a missing start comes first: an unregistered unit before
  // initialization is reported as "SDK not initialized".
  if (!initialized_)
    why = "SDK not initialized";
  else if (!Units(kind).contains(unit))
    why = "ad unit not registered";
  if (why != nullptr) args["refused"] = why;
  log_->Record("mediation", call, std::move(args));
  return why != nullptr;
}

// The reference points into `settings_`, which Rescript overwrites, so delayed answers call this
// again instead of keeping it.
const SdkSettings::Mediation::Kind& MediationStandIn::Script(Kind kind) const {
  return kind == Kind::Interstitial ? settings_.interstitial
         : kind == Kind::Rewarded   ? settings_.rewarded
                                    : settings_.banner;
}

void MediationStandIn::Rescript(SdkSettings::Mediation settings) {
  settings_ = std::move(settings);
  for (const Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::Banner}) {
    if (Script(kind).load == Load::Loaded) continue;
    // `showing` is left as it is, so a show under way still ends through its own answer.
    for (auto& [unit, state] : Units(kind)) {
      state.loaded = false;
      // A load that will never answer now leaves the unit free for the next request.
      if (Script(kind).load == Load::Never) state.loading = false;
    }
  }
}

void MediationStandIn::Load(Kind kind, const std::string& unit) {
  Unit& state = Units(kind)[unit];
  if (state.loading) return;  // one request at a time per unit; the first one answers
  const auto& script = Script(kind);
  // Leaves before `loading` is set; a request that gets no answer would otherwise block the unit's
  // later requests.
  if (script.load == Load::Never) return;
  state.loading = true;
  Later(script.loadAfterMs, [this, kind, unit] {
    // Answers by the script of this moment: a rescript while loading decides the outcome.
    const SdkSettings::Mediation::Load now = Script(kind).load;
    if (now == Load::Never) return;
    const bool loads = now == Load::Loaded;
    Unit& answered = Units(kind)[unit];
    // The flags change before the event is raised, so a handler may show the advertisement or
    // request another straight away.
    answered.loading = false;
    answered.loaded = answered.loaded || loads;
    switch (kind) {
      case Kind::Interstitial:
        if (loads)
          InterstitialLoaded(unit);
        else
          InterstitialFailed(unit, settings_.loadError);
        break;
      case Kind::Rewarded:
        if (loads)
          RewardedLoaded(unit);
        else
          RewardedFailedToLoad(unit, settings_.loadError);
        break;
      case Kind::Banner:
        if (loads) {
          BannerLoaded(unit, 50.f);
          // A banner's impression is tracked when it loads, not in ShowBanner; the other two kinds
          // track theirs when shown.
          Track(Kind::Banner, unit);
        } else {
          BannerFailed(unit, settings_.loadError);
        }
        break;
    }
  });
}

void MediationStandIn::Track(Kind kind, const std::string& unit) {
  const auto& script = settings_.impression;
  MediationImpressionData data;
  // One counter serves all three kinds and also advances when the script fixes the id. With no
  // scripted id, a banner followed by an interstitial gives "impression-1" and "impression-2".
  ++impressions_;
  data.impressionId = script.impressionId.empty() ? "impression-" + std::to_string(impressions_) : script.impressionId;
  data.adGroupName = script.adGroupName;
  data.adGroupId = script.adGroupId;
  data.adGroupPriority = script.priority;
  data.adGroupType = script.adGroupType;
  data.adUnitFormat = kind == Kind::Interstitial ? "Fullscreen" : kind == Kind::Rewarded ? "Rewarded Video" : "Banner";
  data.adUnitId = unit;
  data.adUnitName = script.adUnitName;
  data.networkName = script.networkName;
  data.networkPlacementId = script.networkPlacementId;
  data.appVersion = script.appVersion;
  data.country = script.country;
  data.currency = script.currency;
  data.precision = script.precision;
  data.publisherRevenue = script.revenue;
  ImpressionTracked(unit, data);
}

void MediationStandIn::RequestRewarded(const std::string& unit, const MediationRewardedRequest& request) {
  nlohmann::json args{{"latitude", request.latitude}, {"longitude", request.longitude}};
  if (!request.keywords.empty()) args["keywords"] = request.keywords;
  // The log tells only that a customer id was given, not which.
  if (!request.customerId.empty()) args["customerId"] = "<set>";
  if (Refused("RequestRewarded", unit, Kind::Rewarded, std::move(args))) return;
  Load(Kind::Rewarded, unit);
}

bool MediationStandIn::HasRewarded(const std::string& unit) const {
  // Looks the unit up without inserting it, so asking about an unregistered unit answers false and
  // does not register it.
  const auto* units = FindUnits(Kind::Rewarded);
  const auto found = units->find(unit);
  return initialized_ && found != units->end() && found->second.loaded;
}

std::vector<MediationReward> MediationStandIn::AvailableRewards(const std::string& unit) const {
  if (!HasRewarded(unit)) return {};
  // The offer is fixed and equals the default of `selected`, so a show without SelectReward pays
  // out this same reward.
  return {MediationReward{"coins", 1}};
}

void MediationStandIn::SelectReward(const std::string& unit, const MediationReward& reward) {
  if (Refused("SelectReward", unit, Kind::Rewarded, {{"label", reward.label}, {"amount", reward.amount}})) return;
  // The choice stays for later shows of the unit until another one replaces it.
  Units(Kind::Rewarded)[unit].selected = reward;
}

void MediationStandIn::ShowRewarded(const std::string& unit, const std::string& customData) {
  nlohmann::json args = nlohmann::json::object();
  if (!customData.empty()) args["customData"] = customData;
  args["answer"] = SdkSettings::Mediation::ToString(settings_.rewarded.show);
  if (Refused("ShowRewarded", unit, Kind::Rewarded, std::move(args))) return;
  Unit& state = Units(Kind::Rewarded)[unit];
  // A refused call only leaves a log entry, but an accepted one without a loaded advertisement, or
  // during a running show, also raises a failure event.
  if (!state.loaded || state.showing) {
    Later(0, [this, unit] { RewardedFailedToPlay(unit, "No ad loaded"); });
    return;
  }
  state.loaded = false;  // used up by this show
  state.showing = true;
  // The outcome, times and reward are copied now, so a rescript or a new SelectReward during the
  // show does not change them. Only the error text is read when the failure is raised.
  const Show show = settings_.rewarded.show;
  const int showMs = settings_.rewarded.showAfterMs;
  const int lateMs = settings_.rewardLateMs;
  const MediationReward reward = state.selected;
  // A failing show raises no shown event and tracks no impression, yet the loaded advertisement is
  // used up.
  if (show == Show::Fails) {
    Later(showMs, [this, unit] {
      Units(Kind::Rewarded)[unit].showing = false;
      RewardedFailedToPlay(unit, settings_.showError);
    });
    return;
  }
  Later(0, [this, unit, show, showMs, lateMs, reward] {
    RewardedShown(unit);
    Track(Kind::Rewarded, unit);
    // Nested so that the show time counts from the shown event. A negative time never closes the
    // show, and `showing` then stays true.
    Later(showMs, [this, unit, show, lateMs, reward] {
      Units(Kind::Rewarded)[unit].showing = false;
      const bool rewarded = show == Show::Shown;
      // A late time of 0 gives the reward before the close. With 500, RewardedClosed comes first
      // and the reward 500 ms after it; a negative value closes without any reward.
      if (rewarded && lateMs == 0) RewardedReceived(unit, reward.label, static_cast<float>(reward.amount));
      RewardedClosed(unit);
      if (rewarded && lateMs != 0)
        Later(lateMs,
              [this, unit, reward] { RewardedReceived(unit, reward.label, static_cast<float>(reward.amount)); });
    });
  });
}

void MediationStandIn::RequestInterstitial(const std::string& unit, const std::string& keywords,
                                           const std::string& userDataKeywords) {
  nlohmann::json args = nlohmann::json::object();
  if (!keywords.empty()) args["keywords"] = keywords;
  if (!userDataKeywords.empty()) args["userDataKeywords"] = "<set>";
  if (Refused("RequestInterstitial", unit, Kind::Interstitial, std::move(args))) return;
  Load(Kind::Interstitial, unit);
}

bool MediationStandIn::IsInterstitialReady(const std::string& unit) const {
  const auto* units = FindUnits(Kind::Interstitial);
  const auto found = units->find(unit);
  return initialized_ && found != units->end() && found->second.loaded;
}

void MediationStandIn::ShowInterstitial(const std::string& unit) {
  if (Refused("ShowInterstitial", unit, Kind::Interstitial,
              {{"answer", SdkSettings::Mediation::ToString(settings_.interstitial.show)}}))
    return;
  Unit& state = Units(Kind::Interstitial)[unit];
  if (!state.loaded || state.showing) {
    // Interstitials report a failed show through the same event as a failed load.
    Later(0, [this, unit] { InterstitialFailed(unit, "No ad loaded"); });
    return;
  }
  state.loaded = false;
  // Blocks a second show until this one is dismissed or fails, even if another advertisement loads
  // meanwhile.
  state.showing = true;
  const Show show = settings_.interstitial.show;
  const int showMs = settings_.interstitial.showAfterMs;
  if (show == Show::Fails) {
    Later(showMs, [this, unit] {
      Units(Kind::Interstitial)[unit].showing = false;
      InterstitialFailed(unit, settings_.showError);
    });
    return;
  }
  Later(0, [this, unit, showMs] {
    InterstitialShown(unit);
    Track(Kind::Interstitial, unit);
    Later(showMs, [this, unit] {
      // Cleared before the event, so a dismissal handler can show the next loaded interstitial.
      Units(Kind::Interstitial)[unit].showing = false;
      InterstitialDismissed(unit);
    });
  });
}

void MediationStandIn::RequestBanner(const std::string& unit, const MediationBannerRequest& request) {
  nlohmann::json args{
      {"position", request.position == MediationBannerPosition::BottomCenter ? "bottomCenter" : "topCenter"},
      {"maxWidth", request.maxWidth},
      {"maxHeight", request.maxHeight}};
  if (Refused("RequestBanner", unit, Kind::Banner, std::move(args))) return;
  Load(Kind::Banner, unit);
}

void MediationStandIn::ShowBanner(const std::string& unit, bool shown) {
  if (Refused("ShowBanner", unit, Kind::Banner, {{"shown", shown}})) return;
  // Only notes the wish: no event follows, and the banner need not have loaded.
  Units(Kind::Banner)[unit].showing = shown;
}

}  // namespace platform::detail
