// SPDX-License-Identifier: MIT
// The analytics-and-configuration service stand-in: start-up on a thread of its own, events
// recorded, and the remote configuration stand-in. The start-up reports readiness after the
// scripted analytics.readyAfterMs, or never.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "RemoteConfigStandIn.h"
#include "SdkCallLog.h"
#include "platform/IAnalyticsConfigService.h"

namespace platform::detail {

class AnalyticsConfigStandIn final : public IAnalyticsConfigService {
 public:
  AnalyticsConfigStandIn(const SdkSettings& settings, std::shared_ptr<SdkCallLog> log);
  /// Joins the start-up threads.
  ~AnalyticsConfigStandIn() override;
  AnalyticsConfigStandIn(const AnalyticsConfigStandIn&) = delete;
  AnalyticsConfigStandIn& operator=(const AnalyticsConfigStandIn&) = delete;

  void Initialize(ReadyCallback onReady) override;
  bool IsInitialized() const override { return initialized_->load(std::memory_order_acquire); }
  using IAnalyticsConfigService::LogEvent;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  IRemoteConfig& RemoteConfig() override { return *remoteConfig_; }

 private:
  std::shared_ptr<SdkCallLog> log_;
  std::shared_ptr<RemoteConfigStandIn> remoteConfig_;
  int readyAfterMs_;
  // Shared with the scripted start-up, which may come after this stand-in is gone.
  std::shared_ptr<std::atomic<bool>> initialized_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace platform::detail
