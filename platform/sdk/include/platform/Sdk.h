// SPDX-License-Identifier: MIT
// The vendor SDKs of the game, as stand-ins behind the interfaces the game calls. They behave
// like the real ones (answers that take frames or real time, failures, answers that never
// come), are scripted by the SDK settings, and record every call to the calls file.
//
// The runner configures them once, before the game starts:
//   platform::Sdk::Configure(platform::SdkSettings::Load(path));   // --sdk-config FILE
// and game code reaches each service here, e.g. platform::Sdk::RemoteConfig().FetchAsync(0ms).
//
// Calls file: "sdk-calls.jsonl" in the data folder (Application::PersistentDataPath() when the
// first service is reached), started empty by that first service. One JSON object per line,
// written and flushed per call: {"service": "remoteConfig", "call": "FetchAsync", "args":
// {"cacheExpirationMs": 0}}. Services: "analytics", "remoteConfig", "review",
// "installReferrer", "haptics", "notifications" (channels registered, notifications sent with
// their texts, icons and local fire time "YYYY-MM-DD HH:MM:SS", the cancels), "mediation" (the ad-mediation SDK:
// {"service": "mediation", "call": "RequestRewarded", "args": {"unit": ..., "latitude": 99999.0, ...}}; the start-up
// ad-unit id and the store application id are recorded only as "<set>" or "<unset>"; a call the
// SDK refuses carries "refused" with the reason), "eventLog", "attribution", "appEvents",
// "eventCollection" (the analytics networks' SDKs: each event with its name and parameters; keys
// and addresses only as "<set>" or "<unset>"), "network" (each probe of the stand-in network:
// {"service": "network", "call": "Probe", "args": {"answer": "answered"}}), "advertisingId",
// "urlOpener". Calls that ask a service to do something are
// recorded; reading a value (GetValue, Keys, IsInitialized, IsRewardedAvailable) is not. The
// link opener records {"url": ..., "result": "recorded" | "opened" | "refused" | "failed"}.
//
// The services are made on first use and live until Configure, Reset, or the end of the engine
// they were made under (what they still owe runs on its clocks and queue); the settings stay.
// Main thread.
#pragma once

#include <filesystem>
#include <string>

#include "platform/IAdvertisingIdService.h"
#include "platform/IAnalyticsConfigService.h"
#include "platform/IAnalyticsNetworkSdks.h"
#include "platform/IHaptics.h"
#include "platform/IInstallReferrerService.h"
#include "platform/ILocalNotifications.h"
#include "platform/IMediationSdk.h"
#include "platform/INetworkService.h"
#include "platform/IRemoteConfig.h"
#include "platform/IReviewService.h"
#include "platform/IUrlOpener.h"
#include "platform/SdkSettings.h"

namespace platform {

class Sdk {
 public:
  /// Uses `settings` from now on; drops the services made so far (see Reset).
  static void Configure(SdkSettings settings);
  /// Back to the default settings and no desktop opener, dropping the services made so far:
  /// their pending tasks are abandoned and the readiness threads are joined. For tests and
  /// shutdown.
  static void Reset();
  static const SdkSettings& Settings();
  /// Replaces the "ads" section alone and rescripts the running ad-mediation stand-in in place
  /// (SdkSettings::EffectiveMediation): its subscribers and started state stay, a kind that no
  /// longer loads drops what it had loaded, and a kind that now loads does so at the next
  /// request. The other services and their settings stay, so a running game may be scripted
  /// this way.
  static void ConfigureAds(SdkSettings::Ads ads);
  /// Replaces the "network" section alone, dropping only the network stand-in.
  static void ConfigureNetwork(SdkSettings::Network network);

  /// The calls file of the current data folder.
  static std::filesystem::path CallsFilePath();

  static IAnalyticsConfigService& AnalyticsConfig();
  /// Shorthand for AnalyticsConfig().RemoteConfig().
  static IRemoteConfig& RemoteConfig();
  /// The analytics networks' SDKs (IAnalyticsNetworkSdks.h); the event-collection plug-in is
  /// real and posts to the address its Init is given.
  static IEventLogService& EventLog();
  static IAttributionService& Attribution();
  static IAppEventsService& AppEvents();
  static IEventCollectionClient& EventCollection();
  static IReviewService& Review();
  static IInstallReferrerService& InstallReferrer();
  static IHaptics& Haptics();
  /// The local notifications (ILocalNotifications.h): kept in memory, recorded as "notifications".
  static ILocalNotifications& Notifications();
  static IAdvertisingIdService& AdvertisingId();
  static IUrlOpener& UrlOpener();
  /// The ad-mediation SDK the mediation adapter drives (scripted by the "mediation" section).
  static IMediationSdk& Mediation();
  /// The platform's reachability and the connectivity probe's network (the "network" section).
  static INetworkService& Network();

  /// The desktop's opener program ("xdg-open") that UrlOpener hands accepted links to; the
  /// windowed player sets it. Empty (the default, and after Reset): links are only recorded.
  /// Kept across Configure; takes effect for the link opener made next.
  static void SetUrlOpenerProgram(std::string program);
  static const std::string& UrlOpenerProgram();
  /// Waits until every opener program started so far has ended (tests).
  static void WaitForUrlOpenerPrograms();
};

}  // namespace platform
