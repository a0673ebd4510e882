// SPDX-License-Identifier: MIT
// The SDKs of the analytics networks other than the analytics-and-configuration service: the
// second event service, the attribution service, the social network's app-event log and the
// event-collection plug-in. Event parameters are JSON objects of scalars and texts. Main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Event.h"

namespace platform {

/// The second event service: it is started outside the game and only takes events.
class IEventLogService {
 public:
  virtual ~IEventLogService() = default;
  virtual void ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
  /// Turns the sending of statistics on or off (the user's analytics consent).
  virtual void SetStatisticsSending(bool enabled) = 0;
};

/// The attribution service: started with the account's developer key, takes user-acquisition
/// events with text values, and names the device with an id of its own.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void InitSdk(std::string_view devKey, std::string_view appId) = 0;
  virtual void StartSdk() = 0;
  virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
  /// The service's id of this device.
  virtual std::string DeviceId() const = 0;
};

/// The social network's app-event log. Init answers later, on the main thread, with whether the
/// SDK started; a second Init while one is under way gets the same answer.
class IAppEventsService {
 public:
  using InitCallback = std::function<void(bool initialized)>;
  virtual ~IAppEventsService() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(InitCallback onInitialized) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
  /// The automatic logging of app events (the user's analytics consent).
  virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
  /// The collection of the advertiser id (the user's analytics consent).
  virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;

  /// Raised on the main thread when the SDK becomes initialised (once), before the callbacks of
  /// the Init calls that waited for it.
  Event<> Initialized;
};

/// The event-collection plug-in: gathers events into batches and posts each batch as JSON to
/// the address given to Init, with the path "/events". A batch that is not delivered is kept for
/// the next attempt (a later batch, Flush, or the batch timer); at most a set number of batches
/// is kept, the oldest dropped first. Events logged before Init wait in the batches.
class IEventCollectionClient {
 public:
  virtual ~IEventCollectionClient() = default;
  virtual void SetLogging(bool enabled) = 0;
  virtual void TrackSessionEvents(bool enabled) = 0;
  /// `url` is "https://host[:port]" ("http" only on loopback); anything else is refused with an
  /// error line, and events then stay unsent.
  virtual void Init(std::string_view url, std::string_view apiKey) = 0;
  virtual void LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
  /// Closes the batch being filled and sends the oldest undelivered batch.
  virtual void Flush() = 0;
  /// Closed batches not yet delivered (the one on its way included).
  virtual std::size_t HeldBatches() const = 0;
  /// True while a batch is on its way.
  virtual bool IsPosting() const = 0;
  /// Events of the batch being filled.
  virtual std::size_t OpenEvents() const = 0;
};

}  // namespace platform
