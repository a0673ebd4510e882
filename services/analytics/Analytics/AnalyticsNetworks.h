// SPDX-License-Identifier: MIT
// The five analytics networks, each an adapter over one outside service's SDK:
//
//   network                       bit  Track  TrackUA            holds events until ready
//   AmplitudeAnalyticsNetwork      1   yes    no                 no (the plug-in batches them)
//   AppMetricaAnalyticsNetwork     2   yes    no                 no
//   AppsFlyerAnalyticsNetwork      4   no     yes (and day 1)    no
//   FacebookAnalyticsNetwork       8   yes    no                 yes
//   FirebaseAnalyticsNetwork      16   yes    yes                yes
//
// Each consults GameAnalytics::ShouldBlockAnalyticsSending() before sending. Init runs once: a
// second call does nothing, so no handler is subscribed twice. Everything runs on the main
// thread; the analytics-and-configuration service's readiness, which arrives on a worker thread,
// is taken to the main thread before its held events are flushed, so adds and flushes never
// interleave and every held event goes out once, in arrival order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnalyticsParameter.h"
#include "platform/Event.h"
#include "platform/IAnalyticsNetworkSdks.h"
#include "services/analytics/Analytics/EventBuffer.h"
#include "services/analytics/Analytics/EventFlusher.h"
#include "services/analytics/Analytics/FirebaseService.h"
#include "services/analytics/Analytics/IAnalytics.h"

namespace Core {
class AppEventsBroadcaster;
}

namespace Analytics {

/// The account settings of the networks, read from the SDK settings file (the repository holds
/// none of them).
struct AnalyticsNetworkKeys {
  std::string eventCollectionUrl;
  std::string eventCollectionApiKey;
  std::string attributionDevKey;
  /// From platform::Sdk::Settings().analytics.
  static AnalyticsNetworkKeys FromSdkSettings();
};

/// True when analytics must not be sent (the consent block).
bool ShouldBlockSending();

class AmplitudeAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  AmplitudeAnalyticsNetwork(platform::IEventCollectionClient& client, std::string releaseUrl, std::string apiKey);
  void Init() override;
  void Track(const std::string& eventName, const EventParameters& parameters, bool shouldAddCommonParams,
             int mask) override;
  void TrackUA(const std::string&, const EventParameters&) override {}

 private:
  platform::IEventCollectionClient* client_;
  std::string releaseUrl_;
  std::string apiKey_;
  bool initCalled_ = false;
};

class AppMetricaAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  explicit AppMetricaAnalyticsNetwork(platform::IEventLogService& service) : service_(&service) {}
  void Init() override {}
  void Track(const std::string& eventName, const EventParameters& parameters, bool shouldAddCommonParams,
             int mask) override;
  void TrackUA(const std::string&, const EventParameters&) override {}

 private:
  platform::IEventLogService* service_;
};

class AppsFlyerAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  AppsFlyerAnalyticsNetwork(platform::IAttributionService& sdk, std::string devKey);
  void Init() override;
  void Track(const std::string&, const EventParameters&, bool, int) override {}
  /// Sends with every value as its text; no mask is consulted.
  void TrackUA(const std::string& eventName, const EventParameters& parameters) override;
  /// The day-1 retention event: the same as TrackUA.
  void TrackDayOne(const std::string& eventName, const EventParameters& parameters);
  std::string DeviceId() const { return sdk_->DeviceId(); }

 private:
  platform::IAttributionService* sdk_;
  std::string devKey_;
  bool initCalled_ = false;
};

class FacebookAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  /// `appEventsBroadcaster` may be null (no re-activation on resume then).
  FacebookAnalyticsNetwork(EventBuffer buffer, EventFlusher eventFlusher,
                           Core::AppEventsBroadcaster* appEventsBroadcaster, platform::IAppEventsService& sdk);
  ~FacebookAnalyticsNetwork() override;
  FacebookAnalyticsNetwork(const FacebookAnalyticsNetwork&) = delete;
  FacebookAnalyticsNetwork& operator=(const FacebookAnalyticsNetwork&) = delete;

  /// ActivateFb(), and the resume handler subscribed (once).
  void Init() override;
  /// Activates the app when the SDK is up; otherwise starts it, activating and flushing when it
  /// answers ("Failed initialize fb sdk" when it does not start).
  void ActivateFb();
  void OnApplicationPause(bool isPaused);
  void Track(const std::string& eventName, const EventParameters& parameters, bool shouldAddCommonParams,
             int mask) override;
  void TrackUA(const std::string&, const EventParameters&) override {}
  void FlushEvents();
  const EventBuffer& Buffer() const { return buffer_; }

 private:
  EventBuffer buffer_;
  EventFlusher eventFlusher_;
  Core::AppEventsBroadcaster* appEventsBroadcaster_;
  platform::IAppEventsService* sdk_;
  platform::ScopedSubscription pauseSubscription_;
  bool initCalled_ = false;
  bool flushing_ = false;
  // Answers of the SDK that come after this network is gone find nothing.
  std::shared_ptr<FacebookAnalyticsNetwork*> self_;
};

class FirebaseAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  FirebaseAnalyticsNetwork(EventBuffer buffer, FirebaseService& service, EventFlusher eventFlusher);
  ~FirebaseAnalyticsNetwork() override;
  FirebaseAnalyticsNetwork(const FirebaseAnalyticsNetwork&) = delete;
  FirebaseAnalyticsNetwork& operator=(const FirebaseAnalyticsNetwork&) = delete;

  /// Subscribes the flush to the service's readiness (once); the readiness is taken to the main
  /// thread first.
  void Init() override;
  void Track(const std::string& eventName, const EventParameters& parameters, bool shouldAddCommonParams,
             int mask) override;
  void TrackUA(const std::string& eventName, const EventParameters& parameters) override;
  /// Sends at once when ready (texts, integers as 64-bit, floats as doubles; nulls and other
  /// kinds, bools among them, dropped), else holds the event.
  void TrackEvent(const std::string& eventName, const EventParameters& parameters);
  void FlushFirebaseEvents();
  /// True once the readiness has reached the main thread.
  bool IsReady() const { return ready_; }
  const EventBuffer& Buffer() const { return buffer_; }

  /// The SDK's parameter list for `parameters`.
  static std::vector<platform::AnalyticsParameter> ToSdkParameters(const EventParameters& parameters);

 private:
  void OnReadyOnMainThread();

  EventBuffer buffer_;
  FirebaseService* service_;
  EventFlusher eventFlusher_;
  bool initCalled_ = false;
  bool ready_ = false;
  FirebaseService::HandlerId subscription_ = 0;
  std::shared_ptr<FirebaseAnalyticsNetwork*> self_;
};

}  // namespace Analytics
