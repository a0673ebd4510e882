// SPDX-License-Identifier: MIT
// The analytics-and-configuration service: its start-up, its event log and its remote
// configuration.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/AnalyticsParameter.h"
#include "platform/IRemoteConfig.h"

namespace platform {

class IAnalyticsConfigService {
 public:
  using ReadyCallback = std::function<void()>;

  virtual ~IAnalyticsConfigService() = default;

  /// Starts the service. `onReady` is called once the service is ready, ON A WORKER THREAD,
  /// never on the main thread, as the vendor's SDK does: it must not touch game state, and
  /// should only post to the main thread (MainThreadQueue::Post, or a TaskCompletionSource,
  /// which marshals itself). Each call starts its own start-up and calls its own callback once.
  /// An exception that escapes the callback is written to the log.
  virtual void Initialize(ReadyCallback onReady) = 0;
  /// True once a start-up has finished (before its callback runs). Any thread.
  virtual bool IsInitialized() const = 0;

  /// Sends an analytics event with typed parameters. Main thread.
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
  void LogEvent(std::string_view name) { LogEvent(name, {}); }

  /// Turns the service's analytics collection on or off (the user's analytics consent). Main
  /// thread. Does nothing unless the service implements it.
  virtual void SetAnalyticsCollectionEnabled(bool /*enabled*/) {}

  /// The service's remote configuration, owned by the service.
  virtual IRemoteConfig& RemoteConfig() = 0;
};

}  // namespace platform
