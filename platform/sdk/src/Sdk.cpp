// SPDX-License-Identifier: MIT
#include "platform/Sdk.h"

#include <climits>
#include <memory>

#include "AdvertisingIdStandIn.h"
#include "AnalyticsConfigStandIn.h"
#include "AnalyticsNetworkStandIns.h"
#include "EventCollectionClient.h"
#include "HapticsStandIn.h"
#include "InstallReferrerStandIn.h"
#include "LocalNotificationsStandIn.h"
#include "MediationStandIn.h"
#include "NetworkStandIn.h"
#include "ReviewStandIn.h"
#include "SdkCallLog.h"
#include "UrlOpenerStandIn.h"
#include "platform/Application.h"
#include "platform/Engine.h"

namespace platform {
namespace {

// Holds the one set of SDK services behind the Sdk functions. Each getter builds its service on
// first use from the current settings and returns the same object until it is dropped. Building
// goes through Log(), which opens the shared call log and ties the services to the running engine,
// whose end drops them all. The Configure functions decide whether a change rebuilds services or
// reaches a living one, so callers should fetch references again after a drop.
struct Services {
  SdkSettings settings;
  std::shared_ptr<detail::SdkCallLog> log;
  std::unique_ptr<detail::AnalyticsConfigStandIn> analytics;
  std::unique_ptr<detail::EventLogStandIn> eventLog;
  std::unique_ptr<detail::AttributionStandIn> attribution;
  std::unique_ptr<detail::AppEventsStandIn> appEvents;
  std::unique_ptr<detail::EventCollectionClient> eventCollection;
  std::unique_ptr<detail::ReviewStandIn> review;
  std::unique_ptr<detail::InstallReferrerStandIn> installReferrer;
  std::unique_ptr<detail::HapticsStandIn> haptics;
  std::unique_ptr<detail::LocalNotificationsStandIn> notifications;
  std::unique_ptr<detail::AdvertisingIdStandIn> advertisingId;
  std::unique_ptr<detail::MediationStandIn> mediation;
  std::unique_ptr<detail::NetworkStandIn> network;
  std::unique_ptr<detail::UrlOpenerStandIn> urlOpener;
  // Kept outside `settings`, so Configure leaves it alone and only Reset clears it.
  std::string urlOpenerProgram;
  bool attached = false;  // a hook of the current engine drops the services when it ends

  // Drops the services (joining the readiness threads) before the calls file they write to.
  void Drop() {
    analytics.reset();
    eventLog.reset();
    attribution.reset();
    appEvents.reset();
    eventCollection.reset();
    review.reset();
    installReferrer.reset();
    haptics.reset();
    notifications.reset();
    advertisingId.reset();
    mediation.reset();
    network.reset();
    urlOpener.reset();
    log.reset();
  }
  // Keeps the order of Drop at program end too; members on their own would go in reverse order of
  // declaration.
  ~Services() { Drop(); }

  // Called whenever a service is made: the shared calls file, and the tie to the engine.
  const std::shared_ptr<detail::SdkCallLog>& Log();
};

Services& S() {
  static Services services;
  return services;
}

// Dropped with the engine's hooks. The answers the services still owe run on that engine's
// clocks and queue, which end with it, so the services end too (their tasks are abandoned).
struct EngineGuard {
  EngineGuard() = default;
  // Destroying a guard drops all services, so a copy would do that too early; the hook shares one
  // guard instead.
  EngineGuard(const EngineGuard&) = delete;
  EngineGuard& operator=(const EngineGuard&) = delete;
  ~EngineGuard() {
    // Lets the first service made under the next engine register a new hook.
    S().attached = false;
    S().Drop();
  }
};

// Without an engine the log is still made, but `attached` stays false, so the tie is made by the
// first service built once an engine exists.
const std::shared_ptr<detail::SdkCallLog>& Services::Log() {
  if (!attached && Engine::Exists()) {
    attached = true;
    auto guard = std::make_shared<EngineGuard>();
    // The hook does nothing on a frame. It only owns the guard, which is destroyed when the engine
    // lets go of its hooks.
    Engine::Current().AddFrameHook(
        FramePhase::Render, [guard] {}, INT_MIN);
  }
  // The path is taken when the log is made and kept until the next Drop.
  if (!log) log = std::make_shared<detail::SdkCallLog>(Sdk::CallsFilePath());
  return log;
}

}  // namespace

void Sdk::Configure(SdkSettings settings) {
  // Everything goes, the log included, so the next getter builds from the new settings.
  S().Drop();
  S().settings = std::move(settings);
}

void Sdk::ConfigureAds(SdkSettings::Ads ads) {
  auto& s = S();
  s.settings.ads = ads;
  // A living mediation service is changed in place, which keeps its subscribers and registered
  // units. If there is none yet, the getter reads these settings when it builds one.
  if (s.mediation) s.mediation->Rescript(s.settings.EffectiveMediation());
}

void Sdk::ConfigureNetwork(SdkSettings::Network network) {
  auto& s = S();
  // Only this service is dropped, and references to it end here; the next Network() call builds it
  // with the new settings.
  s.network.reset();
  s.settings.network = network;
}

void Sdk::Reset() {
  Configure(SdkSettings{});
  S().urlOpenerProgram.clear();
}

const SdkSettings& Sdk::Settings() { return S().settings; }

std::filesystem::path Sdk::CallsFilePath() { return Application::PersistentDataPath() / "sdk-calls.jsonl"; }

IAnalyticsConfigService& Sdk::AnalyticsConfig() {
  auto& s = S();
  if (!s.analytics) s.analytics = std::make_unique<detail::AnalyticsConfigStandIn>(s.settings, s.Log());
  return *s.analytics;
}

// Belongs to the analytics configuration service, so asking for it builds that one if needed, and
// both are dropped together.
IRemoteConfig& Sdk::RemoteConfig() { return AnalyticsConfig().RemoteConfig(); }

IEventLogService& Sdk::EventLog() {
  auto& s = S();
  if (!s.eventLog) s.eventLog = std::make_unique<detail::EventLogStandIn>(s.Log());
  return *s.eventLog;
}

IAttributionService& Sdk::Attribution() {
  auto& s = S();
  if (!s.attribution)
    s.attribution = std::make_unique<detail::AttributionStandIn>(s.settings.analytics.attributionDeviceId, s.Log());
  return *s.attribution;
}

IAppEventsService& Sdk::AppEvents() {
  auto& s = S();
  if (!s.appEvents) s.appEvents = std::make_unique<detail::AppEventsStandIn>(s.settings.analytics, s.Log());
  return *s.appEvents;
}

IEventCollectionClient& Sdk::EventCollection() {
  auto& s = S();
  if (!s.eventCollection)
    s.eventCollection = std::make_unique<detail::EventCollectionClient>(s.settings.analytics, s.Log());
  return *s.eventCollection;
}

IReviewService& Sdk::Review() {
  auto& s = S();
  if (!s.review) s.review = std::make_unique<detail::ReviewStandIn>(s.settings.review, s.Log());
  return *s.review;
}

IInstallReferrerService& Sdk::InstallReferrer() {
  auto& s = S();
  if (!s.installReferrer)
    s.installReferrer = std::make_unique<detail::InstallReferrerStandIn>(s.settings.installReferrer, s.Log());
  return *s.installReferrer;
}

IHaptics& Sdk::Haptics() {
  auto& s = S();
  if (!s.haptics) s.haptics = std::make_unique<detail::HapticsStandIn>(s.Log());
  return *s.haptics;
}

ILocalNotifications& Sdk::Notifications() {
  auto& s = S();
  if (!s.notifications) s.notifications = std::make_unique<detail::LocalNotificationsStandIn>(s.Log());
  return *s.notifications;
}

IAdvertisingIdService& Sdk::AdvertisingId() {
  auto& s = S();
  if (!s.advertisingId)
    s.advertisingId = std::make_unique<detail::AdvertisingIdStandIn>(s.settings.advertisingId, s.Log());
  return *s.advertisingId;
}

IMediationSdk& Sdk::Mediation() {
  auto& s = S();
  // Takes the effective mediation settings, the same source ConfigureAds uses, so building late or
  // rescripting gives the same script.
  if (!s.mediation) s.mediation = std::make_unique<detail::MediationStandIn>(s.settings.EffectiveMediation(), s.Log());
  return *s.mediation;
}

INetworkService& Sdk::Network() {
  auto& s = S();
  if (!s.network) s.network = std::make_unique<detail::NetworkStandIn>(s.settings.network, s.Log());
  return *s.network;
}

IUrlOpener& Sdk::UrlOpener() {
  auto& s = S();
  if (!s.urlOpener) s.urlOpener = std::make_unique<detail::UrlOpenerStandIn>(s.urlOpenerProgram, s.Log());
  return *s.urlOpener;
}

void Sdk::SetUrlOpenerProgram(std::string program) {
  auto& s = S();
  s.urlOpenerProgram = std::move(program);
  // The opener gets its program when built, so the old one must go for the new program to take
  // effect.
  s.urlOpener.reset();
}

const std::string& Sdk::UrlOpenerProgram() { return S().urlOpenerProgram; }

void Sdk::WaitForUrlOpenerPrograms() {
  // Does not build an opener just to wait: without one the call returns at once.
  if (S().urlOpener) S().urlOpener->WaitForPrograms();
}

}  // namespace platform
