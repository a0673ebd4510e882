// SPDX-License-Identifier: MIT
// The start-up of the analytics-and-configuration service. Its initialise step starts the
// service; the service reports readiness on a worker thread of its own, where OnInitialize is
// raised once. A handler subscribed after that runs at once, on the subscriber's thread.
// Handlers run on the worker thread and must only post to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/IAnalyticsConfigService.h"
#include "platform/IInitializable.h"

namespace Analytics {

class FirebaseService : public platform::IInitializable {
 public:
  using Handler = std::function<void()>;
  using HandlerId = std::uint64_t;

  /// Over the SDK's service (platform::Sdk::AnalyticsConfig()).
  FirebaseService();
  /// Over a given service, which must outlive this object.
  explicit FirebaseService(platform::IAnalyticsConfigService& service);

  /// Starts the service.
  void Initialize() override;
  /// True once the service is ready. Any thread.
  bool IsInitialized() const;
  /// Subscribes to OnInitialize; runs `handler` at once (and keeps nothing) when the service is
  /// ready already, then returning 0. Any thread.
  HandlerId SubscribeOnInitialize(Handler handler);
  /// False when the subscription was not there (any more). Any thread.
  bool UnsubscribeOnInitialize(HandlerId id);

  /// Sends an event through the service's event log. Main thread.
  void LogEvent(std::string_view eventName, const std::vector<platform::AnalyticsParameter>& parameters) {
    service_->LogEvent(eventName, parameters);
  }

  platform::IAnalyticsConfigService& Service() const { return *service_; }

 private:
  // Shared with the readiness callback, which may run after this object is gone.
  struct Readiness {
    std::mutex mutex;
    bool initialized = false;
    HandlerId nextId = 1;
    std::vector<std::pair<HandlerId, Handler>> handlers;
    void Raise();
  };

  platform::IAnalyticsConfigService* service_;
  std::shared_ptr<Readiness> readiness_ = std::make_shared<Readiness>();
};

}  // namespace Analytics
