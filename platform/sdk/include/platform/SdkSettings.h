// SPDX-License-Identifier: MIT
// How the SDK stand-ins behave, read from a JSON settings file:
//
//   {"remoteConfig": {"answerAfterMs": 0, "fail": false, "values": {"ad_inter_enabled": true}},
//    "review": {"answerAfterMs": 0, "fail": false, "launchFail": false},
//    "installReferrer": {"referrer": "utm_source=organic", "answerAfterMs": 0, "fail": false},
//    "haptics": {},
//    "ads": {"interstitial": "shown", "rewarded": "shown", "answerAfterMs": 0},
//    "network": {"reachable": true, "probe": "answered"},
//    "advertisingId": {"supported": true, "id": "38400000-8cf0-11bd-b23e-10b96e40000d",
//                      "trackingEnabled": true, "error": "", "answerAfterMs": 0},
//    "mediation": {"manager": true, "initAfterMs": 0,
//                  "interstitial": {"load": "loaded", "loadAfterMs": 0, "show": "shown", "showAfterMs": 0},
//                  "rewarded": {"load": "loaded", "loadAfterMs": 0, "show": "shown", "showAfterMs": 0,
//                               "rewardLateMs": 0},
//                  "banner": {"load": "loaded", "loadAfterMs": 0},
//                  "loadError": "No fill", "showError": "Ad failed to play",
//                  "impression": {"networkName": "Stand-in Network", "revenue": 0.0015, "priority": 1}},
//    "analytics": {"readyAfterMs": 0, "appEventsReadyAfterMs": 0, "appEventsFail": false,
//                  "attributionDeviceId": "1700000000000-0000000000000000000",
//                  "eventCollectionUrl": "", "eventCollectionApiKey": "", "attributionDevKey": "",
//                  "eventCollectionBatchSize": 10, "eventCollectionMaxBatches": 20,
//                  "eventCollectionFlushAfterMs": 30000}}
//
// Every section and every key may be left out and then takes its default. A key the file does
// not know, a value of the wrong kind or out of range, and a file that is not JSON (or is larger
// or deeper than ParseBoundedJson accepts) are errors naming the file (and the key), so a misspelt
// switch never goes unnoticed.
//
// answerAfterMs (all sections; an integer from -1 to 2147483647): -1 never answers (the task
// never ends), 0 answers at once (inside the call, as a service with its answer at hand), N
// answers after N ms of real time (the unscaled frame clock: it runs at time scale 0).
// remoteConfig.values: the remote keys and their values; bools, numbers and texts (placement
// lists are JSON texts). A value is served as its text: true -> "true", 3 -> "3", 1.5 -> "1.5";
// an integer beyond 64 bits reads as a double and is served as one (99999999999999999999 ->
// "1e+20").
// analytics.readyAfterMs: when the analytics-and-configuration service reports readiness (its
// readiness thread starts then); -1 never. analytics.appEventsReadyAfterMs, appEventsFail: when
// the social network's app-event SDK answers its start-up, and whether it fails. The keys and the
// event-collection address (eventCollectionUrl: "http(s)://host[:port]", events are posted to
// its "/events"; empty keeps them unsent) are account settings: the repository holds none, and
// the calls file records only "<set>" or "<unset>" for them. eventCollectionBatchSize (1 to
// 1000) events make one batch; at most eventCollectionMaxBatches (1 to 10000) undelivered
// batches are kept, the oldest dropped first; eventCollectionFlushAfterMs (-1 never, else ms)
// after the first event of a batch it is sent even when not full.
// ads.interstitial, ads.rewarded: the outcomes of the ad-mediation stand-in in short: "shown"
// (loads, and each show plays to the end with its reward), "failed" (loads, and each show fails
// to play) or "unavailable" (every load fails, so nothing is ever ready); answerAfterMs is the
// time a show takes to end (-1: it never ends). The keys of the "mediation" section that the file
// gives (mediation.rewarded.load, .show, .showAfterMs and the same of interstitial) take
// precedence over them.
// network: the platform's reachability and the connectivity probe's network. reachable: the
// platform reports the internet as reachable (false: the connectivity flag stays false whatever
// the probe says). probe: "real" sends the real HEAD request to the probe address, "answered" the
// stand-in network answers it at the next frame, "unanswered" it gets no answer (the probe ends
// without one after its time-out); the stand-in probes are recorded as service "network". Left
// out, the runner chooses: "answered" in headless and picture runs, "real" in the window.
// mediation: the ad-mediation SDK the mediation adapter drives (IMediationSdk). Its answers are
// events and never come inside the call: 0 ms answers at the next drain of the main-thread
// queue, N ms after N ms of real time, -1 never. manager: whether the publisher's SDK manager is
// set up (false: the SDK is never started). initAfterMs: start-up time. Per kind, load:
// "loaded", "failed" (failed to load with loadError) or "never" (no answer), after loadAfterMs;
// show (interstitial, rewarded): "shown" (shown, then after showAfterMs closed, a rewarded one
// with its reward), "closedEarly" (shown, then closed after showAfterMs without a reward) or
// "fails" (fails to show with showError, after showAfterMs); rewarded.rewardLateMs: 0 grants the
// reward just before the close, N grants it N ms after the close. A shown advertisement is used
// up: the unit needs a new load. impression: the revenue record tracked for every shown
// advertisement (texts "impressionId", "adGroupName", "adGroupId", "adGroupType", "adUnitName",
// "networkName", "networkPlacementId", "appVersion", "country", "currency", "precision";
// "priority" a whole number or null; "revenue" a number or null); the unit and its format are
// filled in per show, an empty impressionId by a running number.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

struct SdkSettings {
  struct RemoteConfig {
    int answerAfterMs = 0;
    /// The fetch fails (its task faults with SdkError).
    bool fail = false;
    std::map<std::string, std::string> values;
  };
  struct Review {
    int answerAfterMs = 0;
    /// Requesting the review flow fails.
    bool fail = false;
    /// Launching the review flow fails.
    bool launchFail = false;
  };
  struct InstallReferrer {
    std::string referrer = "utm_source=organic";
    int answerAfterMs = 0;
    bool fail = false;
  };
  /// Haptics only record what they are asked; the section takes no keys yet.
  struct Haptics {};
  struct Ads {
    enum class Answer { Shown, Failed, Unavailable };
    Answer interstitial = Answer::Shown;
    Answer rewarded = Answer::Shown;
    int answerAfterMs = 0;
    /// "shown", "failed", "unavailable".
    static const char* ToString(Answer answer);
  };
  struct AdvertisingId {
    /// False (the default: a desktop has no advertising identifier): every request is refused
    /// at once.
    bool supported = false;
    std::string id;
    bool trackingEnabled = false;
    /// The error text of the answer; empty for a successful one.
    std::string error;
    int answerAfterMs = 0;
  };

  struct Mediation {
    enum class Load { Loaded, Failed, Never };
    enum class Show { Shown, ClosedEarly, Fails };
    struct Kind {
      Load load = Load::Loaded;
      int loadAfterMs = 0;
      Show show = Show::Shown;
      int showAfterMs = 0;
    };
    struct Impression {
      std::string impressionId;
      std::string adGroupName = "Stand-in Group";
      std::string adGroupId = "stand-in-group";
      std::optional<int> priority = 1;
      std::string adGroupType = "network";
      std::string adUnitName = "Stand-in Unit";
      std::string networkName = "Stand-in Network";
      std::string networkPlacementId = "stand-in-placement";
      std::string appVersion = "1.0";
      std::string country = "US";
      std::string currency = "USD";
      std::string precision = "estimated";
      std::optional<double> revenue = 0.0015;
    };
    bool manager = true;
    int initAfterMs = 0;
    Kind interstitial;
    Kind rewarded;
    Kind banner;
    int rewardLateMs = 0;
    std::string loadError = "No fill";
    std::string showError = "Ad failed to play";
    Impression impression;
    /// "loaded", "failed", "never"; "shown", "closedEarly", "fails".
    static const char* ToString(Load load);
    static const char* ToString(Show show);
  };

  struct Network {
    enum class Probe { Real, Answered, Unanswered };
    bool reachable = true;
    /// Absent: the runner's default (Answered when nothing sets it).
    std::optional<Probe> probe;
    /// "real", "answered", "unanswered".
    static const char* ToString(Probe probe);
  };

  struct Analytics {
    int readyAfterMs = 0;
    int appEventsReadyAfterMs = 0;
    bool appEventsFail = false;
    std::string attributionDeviceId = "1700000000000-0000000000000000000";
    std::string attributionDevKey;
    std::string eventCollectionUrl;
    std::string eventCollectionApiKey;
    int eventCollectionBatchSize = 10;
    int eventCollectionMaxBatches = 20;
    int eventCollectionFlushAfterMs = 30000;
  };

  RemoteConfig remoteConfig;
  Review review;
  InstallReferrer installReferrer;
  Haptics haptics;
  Ads ads;
  AdvertisingId advertisingId;
  Mediation mediation;
  Analytics analytics;
  Network network;
  /// The keys of the "mediation" section the file gave, dotted below the section
  /// ("rewarded.show", "initAfterMs"): they take precedence over the "ads" section.
  std::set<std::string> mediationKeysGiven;

  /// What the ad-mediation stand-in is scripted with: the "mediation" section, with the "ads"
  /// section's outcomes for each interstitial and rewarded key the file did not give.
  Mediation EffectiveMediation() const;

  /// Reads `file`. Throws SdkSettingsError (naming the file) when it cannot be read or used, also
  /// when it names a folder.
  static SdkSettings Load(const std::filesystem::path& file);
  /// Reads settings from JSON text; `source` names it in error messages.
  static SdkSettings Parse(std::string_view json, std::string_view source);
  /// The game's default settings file, "Settings/sdk-config.json" in the assets folder.
  static std::filesystem::path DefaultPath();
};

}  // namespace platform
