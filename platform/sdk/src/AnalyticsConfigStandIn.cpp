// SPDX-License-Identifier: MIT
#include "AnalyticsConfigStandIn.h"

#include <exception>

#include "ScriptedAnswer.h"
#include "platform/Log.h"

namespace platform::detail {

AnalyticsConfigStandIn::AnalyticsConfigStandIn(const SdkSettings& settings, std::shared_ptr<SdkCallLog> log)
    : log_(std::move(log)),
      remoteConfig_(std::make_shared<RemoteConfigStandIn>(settings.remoteConfig, log_)),
      readyAfterMs_(settings.analytics.readyAfterMs) {}

AnalyticsConfigStandIn::~AnalyticsConfigStandIn() = default;

void AnalyticsConfigStandIn::Initialize(ReadyCallback onReady) {
  RequireMainThread("Initialize");
  log_->Record("analytics", "Initialize");
  // The vendor's SDK reports readiness from a thread of its own; so does this one, once the
  // scripted delay has passed (on the main thread's real clock). The thread is waited for, so
  // that readiness has been reported (and whatever the callback posted to the main thread is
  // queued) when the start-up step returns: headless runs step frames far faster than a thread
  // starts, and a run must not depend on the scheduler.
  AnswerAfter(readyAfterMs_, [initialized = initialized_, onReady = std::move(onReady)] {
    std::thread startUp([&initialized, &onReady] {
      initialized->store(true, std::memory_order_release);
      if (!onReady) return;
      try {
        onReady();
      } catch (const std::exception& e) {
        Log::Error("Exception in the analytics service's readiness callback: {}", e.what());
      } catch (...) {
        Log::Error("Unknown exception in the analytics service's readiness callback");
      }
    });
    startUp.join();
  });
}

void AnalyticsConfigStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
  RequireMainThread("SetAnalyticsCollectionEnabled");
  log_->Record("analytics", "SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void AnalyticsConfigStandIn::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  RequireMainThread("LogEvent");
  nlohmann::json values = nlohmann::json::object();
  for (const auto& parameter : parameters)
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  log_->Record("analytics", "LogEvent", {{"name", name}, {"parameters", std::move(values)}});
}

}  // namespace platform::detail
