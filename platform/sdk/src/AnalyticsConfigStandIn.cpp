// SPDX-License-Identifier: MIT
#include "AnalyticsConfigStandIn.h"

#include <exception>

#include "ScriptedAnswer.h"
#include "platform/Log.h"

namespace platform::detail {

AnalyticsConfigStandIn::AnalyticsConfigStandIn(const SdkSettings& settings, std::shared_ptr<SdkCallLog> log)
    : log_(std::move(log)), remoteConfig_(std::make_shared<RemoteConfigStandIn>(settings.remoteConfig, log_)) {}

AnalyticsConfigStandIn::~AnalyticsConfigStandIn() {
  for (auto& thread : startUps_) thread.join();
}

void AnalyticsConfigStandIn::Initialize(ReadyCallback onReady) {
  RequireMainThread("Initialize");
  log_->Record("analytics", "Initialize");
  // The vendor's SDK reports readiness from a thread of its own; so does this one.
  startUps_.emplace_back([this, onReady = std::move(onReady)] {
    initialized_.store(true, std::memory_order_release);
    if (!onReady) return;
    try {
      onReady();
    } catch (const std::exception& e) {
      Log::Error("Exception in the analytics service's readiness callback: {}", e.what());
    } catch (...) {
      Log::Error("Unknown exception in the analytics service's readiness callback");
    }
  });
}

void AnalyticsConfigStandIn::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& parameter : parameters)
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  log_->Record("analytics", "LogEvent", {{"name", name}, {"parameters", std::move(values)}});
}

}  // namespace platform::detail
