// SPDX-License-Identifier: MIT
// Stand-ins of the analytics networks' SDKs: each records what it is asked; the social SDK
// answers its start-up as scripted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SdkCallLog.h"
#include "platform/IAnalyticsNetworkSdks.h"
#include "platform/SdkSettings.h"

namespace platform::detail {

/// "<set>" or "<unset>": what the calls file says of a key or an address.
const char* SetOrUnset(std::string_view secret);

class EventLogStandIn final : public IEventLogService {
 public:
  explicit EventLogStandIn(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}
  void ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;
  void SetStatisticsSending(bool enabled) override;

 private:
  std::shared_ptr<SdkCallLog> log_;
};

class AttributionStandIn final : public IAttributionService {
 public:
  AttributionStandIn(std::string deviceId, std::shared_ptr<SdkCallLog> log)
      : deviceId_(std::move(deviceId)), log_(std::move(log)) {}
  void InitSdk(std::string_view devKey, std::string_view appId) override;
  void StartSdk() override;
  void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  std::string DeviceId() const override { return deviceId_; }

 private:
  std::string deviceId_;
  std::shared_ptr<SdkCallLog> log_;
};

class AppEventsStandIn final : public IAppEventsService {
 public:
  AppEventsStandIn(const SdkSettings::Analytics& settings, std::shared_ptr<SdkCallLog> log);
  bool IsInitialized() const override { return state_->initialized; }
  void Init(InitCallback onInitialized) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;
  void SetAutoLogAppEventsEnabled(bool enabled) override;
  void SetAdvertiserIdCollectionEnabled(bool enabled) override;

 private:
  struct State {
    bool initialized = false;
    bool starting = false;
    std::vector<InitCallback> waiting;
  };
  int readyAfterMs_;
  bool fail_;
  std::shared_ptr<SdkCallLog> log_;
  // Shared with the scripted answer, which is dropped when this stand-in goes first.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform::detail
