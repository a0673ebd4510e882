// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/AnalyticsNetworks.h"

#include <exception>
#include <map>

#include "foundation/Core/AppEventsBroadcaster.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/MainThreadQueue.h"
#include "platform/Sdk.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "services/analytics/Analytics/Mask/AnalyticMask.h"

namespace Analytics {
namespace {

using Mask::AnalyticMask;
using Mask::AnalyticNetworks;

// Passes game events on to five outside SDKs, one adapter class for each, behind a common Init,
// Track and TrackUA interface. Track tests the event's mask and then the sending block; TrackUA
// looks at the block alone. Two adapters keep events in their own EventBuffer while their SDK is
// not up, and a later flush replays them through the same Track, which by then takes the sending
// path. Init should precede tracking, as it starts an SDK or subscribes to its readiness. SDK
// objects are held as plain pointers, so they must outlive the adapters.
const EventParameters& OrEmpty(const EventParameters& parameters) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const EventParameters empty = EventParameters::object();
  return parameters.is_object() ? parameters : empty;
}

}  // namespace

AnalyticsNetworkKeys AnalyticsNetworkKeys::FromSdkSettings() {
  const auto& settings = platform::Sdk::Settings().analytics;
  // The values fill the struct by position, and all three are texts, so a swapped pair would
  // compile unnoticed.
  return {settings.eventCollectionUrl, settings.eventCollectionApiKey, settings.attributionDevKey};
}

// Asked again for each event; no answer is cached here.
bool ShouldBlockSending() { return GameAnalytics::ShouldBlockAnalyticsSending(); }

// --- Event collection ---------------------------------------------------------------------

AmplitudeAnalyticsNetwork::AmplitudeAnalyticsNetwork(platform::IEventCollectionClient& client, std::string releaseUrl,
                                                     std::string apiKey)
    : client_(&client), releaseUrl_(std::move(releaseUrl)), apiKey_(std::move(apiKey)) {}

void AmplitudeAnalyticsNetwork::Init() {
  if (initCalled_) return;
  initCalled_ = true;
  // Both switches are set before Init so that the client starts with them in place.
  client_->SetLogging(true);
  client_->TrackSessionEvents(true);
  client_->Init(releaseUrl_, apiKey_);
}

void AmplitudeAnalyticsNetwork::Track(const std::string& eventName, const EventParameters& parameters, bool, int mask) {
  // A mask of 8 lacks this network's bit 1 and ends here, while -1 has every bit set and passes.
  if (!AnalyticMask::ContainsAnalytics(mask, AnalyticNetworks::Amplitude) || ShouldBlockSending()) return;
  client_->LogEvent(eventName, OrEmpty(parameters));
}

// --- Second event service -----------------------------------------------------------------

void AppMetricaAnalyticsNetwork::Track(const std::string& eventName, const EventParameters& parameters, bool,
                                       int mask) {
  if (!AnalyticMask::ContainsAnalytics(mask, AnalyticNetworks::AppMetrica) || ShouldBlockSending()) return;
  service_->ReportEvent(eventName, OrEmpty(parameters));
}

// --- Attribution --------------------------------------------------------------------------

AppsFlyerAnalyticsNetwork::AppsFlyerAnalyticsNetwork(platform::IAttributionService& sdk, std::string devKey)
    : sdk_(&sdk), devKey_(std::move(devKey)) {}

void AppsFlyerAnalyticsNetwork::Init() {
  if (initCalled_) return;
  // Set before the SDK calls, so if one of them throws, a later Init does not try again.
  initCalled_ = true;
  sdk_->InitSdk(devKey_, "");
  sdk_->StartSdk();
}

void AppsFlyerAnalyticsNetwork::TrackUA(const std::string& eventName, const EventParameters& parameters) {
  if (ShouldBlockSending()) return;
  // Texts are copied as they are because dump() would put quotes around them; other kinds become
  // their JSON text, so 5 gives "5" and true gives "true".
  std::map<std::string, std::string> values;
  for (const auto& [name, value] : OrEmpty(parameters).items())
    values[name] = value.is_string() ? value.get<std::string>() : value.dump();
  sdk_->SendEvent(eventName, values);
}

void AppsFlyerAnalyticsNetwork::TrackDayOne(const std::string& eventName, const EventParameters& parameters) {
  TrackUA(eventName, parameters);
}

// --- Social app events --------------------------------------------------------------------

FacebookAnalyticsNetwork::FacebookAnalyticsNetwork(EventBuffer buffer, EventFlusher eventFlusher,
                                                   Core::AppEventsBroadcaster* appEventsBroadcaster,
                                                   platform::IAppEventsService& sdk)
    : buffer_(std::move(buffer)),
      eventFlusher_(eventFlusher),
      appEventsBroadcaster_(appEventsBroadcaster),
      sdk_(&sdk),
      self_(std::make_shared<FacebookAnalyticsNetwork*>(this)) {}

FacebookAnalyticsNetwork::~FacebookAnalyticsNetwork() = default;

void FacebookAnalyticsNetwork::Init() {
  if (initCalled_) return;
  initCalled_ = true;
  ActivateFb();
  // The handler captures this, so its subscription is kept as a member and goes away with the
  // network.
  if (appEventsBroadcaster_ != nullptr)
    pauseSubscription_ =
        appEventsBroadcaster_->ApplicationPause.SubscribeScoped([this](bool paused) { OnApplicationPause(paused); });
}

void FacebookAnalyticsNetwork::ActivateFb() {
  try {
    if (sdk_->IsInitialized()) {
      sdk_->ActivateApp();
      return;
    }
    // self_ owns only a small slot holding this pointer, not the network itself. Locking the weak
    // pointer therefore tells whether the network still exists but does not keep it alive.
    sdk_->Init([weak = std::weak_ptr<FacebookAnalyticsNetwork*>(self_)](bool initialized) {
      const auto self = weak.lock();
      if (!self) return;
      // Held events stay in the buffer after a failed start; the next resume calls ActivateFb
      // again and so retries.
      if (!initialized) {
        platform::Log::Error("Failed initialize fb sdk");
        return;
      }
      (*self)->sdk_->ActivateApp();
      (*self)->FlushEvents();
    });
  } catch (const std::exception& e) {
    platform::Log::Error("{}", e.what());
  }
}

void FacebookAnalyticsNetwork::OnApplicationPause(bool isPaused) {
  if (!isPaused) ActivateFb();
}

void FacebookAnalyticsNetwork::Track(const std::string& eventName, const EventParameters& parameters, bool, int mask) {
  if (!AnalyticMask::ContainsAnalytics(mask, AnalyticNetworks::Facebook) || ShouldBlockSending()) return;
  // Blocked events have already returned above, so they are not held for later either.
  if (!sdk_->IsInitialized()) {
    buffer_.Add(eventName, OrEmpty(parameters));
    return;
  }
  // The SDK may have come up by a path that flushed nothing: what it holds goes first.
  if (!flushing_ && !buffer_.Buffer().empty()) FlushEvents();
  // With A and B held and C arriving once the SDK is up, the flush logs A and B before this line
  // logs C.
  sdk_->LogAppEvent(eventName, OrEmpty(parameters));
}

void FacebookAnalyticsNetwork::FlushEvents() {
  // The flag stops a second flush from starting inside the first, since the flusher sends by
  // calling Track on this same object.
  if (!sdk_->IsInitialized() || flushing_) return;
  flushing_ = true;
  try {
    eventFlusher_.FlushEvents(buffer_, *this);
  } catch (const std::exception& e) {
    platform::Log::Error("Sending the held app events failed: {}", e.what());
  }
  // Also reached after a logged failure; left set, it would make every later flush return at once.
  flushing_ = false;
}

// --- Analytics-and-configuration service --------------------------------------------------

FirebaseAnalyticsNetwork::FirebaseAnalyticsNetwork(EventBuffer buffer, FirebaseService& service,
                                                   EventFlusher eventFlusher)
    : buffer_(std::move(buffer)),
      service_(&service),
      eventFlusher_(eventFlusher),
      self_(std::make_shared<FirebaseAnalyticsNetwork*>(this)) {}

FirebaseAnalyticsNetwork::~FirebaseAnalyticsNetwork() {
  // The id is zero before Init and is zeroed again by OnReadyOnMainThread, when nothing is left to
  // release.
  if (subscription_ != 0) service_->UnsubscribeOnInitialize(subscription_);
}

void FirebaseAnalyticsNetwork::Init() {
  if (initCalled_) return;
  initCalled_ = true;
  // The readiness handler may run on the service's worker thread: it only hands the news to the
  // main thread, where the flush runs between the game's own adds.
  subscription_ = service_->SubscribeOnInitialize([weak = std::weak_ptr<FirebaseAnalyticsNetwork*>(self_)] {
    if (platform::IsMainThread()) {
      if (const auto self = weak.lock()) (*self)->OnReadyOnMainThread();
      return;
    }
    // The weak pointer is copied into the task and locked only there, because the network may be
    // destroyed between the post and the task's run.
    platform::MainThreadQueue::Instance().Post([weak] {
      if (const auto self = weak.lock()) (*self)->OnReadyOnMainThread();
    });
  });
}

void FirebaseAnalyticsNetwork::OnReadyOnMainThread() {
  subscription_ = 0;  // raised once; nothing left to unsubscribe
  // Must be set before the flush, which returns at once while it is false.
  ready_ = true;
  FlushFirebaseEvents();
}

void FirebaseAnalyticsNetwork::Track(const std::string& eventName, const EventParameters& parameters, bool, int mask) {
  if (!AnalyticMask::ContainsAnalytics(mask, AnalyticNetworks::Firebase) || ShouldBlockSending()) return;
  TrackEvent(eventName, parameters);
}

void FirebaseAnalyticsNetwork::TrackUA(const std::string& eventName, const EventParameters& parameters) {
  // No mask reaches this method, so the block is the only test.
  if (ShouldBlockSending()) return;
  TrackEvent(eventName, parameters);
}

std::vector<platform::AnalyticsParameter> FirebaseAnalyticsNetwork::ToSdkParameters(const EventParameters& parameters) {
  std::vector<platform::AnalyticsParameter> list;
  for (const auto& [name, value] : OrEmpty(parameters).items()) {
    // The order of the tests matters: is_number_integer() is also true for unsigned values, so
    // those are picked out first. For example, {"level": 3, "ratio": 0.5, "won": true} gives level
    // as the 64-bit integer 3 and ratio as the double 0.5, with no entry for won.
    if (value.is_string())
      list.emplace_back(name, value.get<std::string>());
    else if (value.is_number_unsigned())
      list.emplace_back(name, static_cast<std::int64_t>(value.get<std::uint64_t>()));
    else if (value.is_number_integer())
      list.emplace_back(name, value.get<std::int64_t>());
    else if (value.is_number_float())
      list.emplace_back(name, value.get<double>());
    // null, bools, arrays and objects are not taken by the service
  }
  return list;
}

void FirebaseAnalyticsNetwork::TrackEvent(const std::string& eventName, const EventParameters& parameters) {
  // Tested here as well because TrackEvent is public and can be called without going through Track
  // or TrackUA.
  if (ShouldBlockSending()) return;
  try {
    // Held events keep their JSON form; conversion to SDK parameters happens when the flush brings
    // them back here with ready_ set.
    if (ready_)
      service_->LogEvent(eventName, ToSdkParameters(parameters));
    else
      buffer_.Add(eventName, OrEmpty(parameters));
  } catch (const std::exception& e) {
    platform::Log::Error("{}", e.what());
  }
}

void FirebaseAnalyticsNetwork::FlushFirebaseEvents() {
  // Tested before the buffer is emptied: Track drops blocked events, so flushing under the block
  // would lose everything held.
  if (ShouldBlockSending() || !ready_) return;
  try {
    eventFlusher_.FlushEvents(buffer_, *this);
  } catch (const std::exception& e) {
    platform::Log::Error("Sending the held analytics events failed: {}", e.what());
  }
}

}  // namespace Analytics
