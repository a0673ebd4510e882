// SPDX-License-Identifier: MIT
#include "AnalyticsNetworkStandIns.h"

#include "ScriptedAnswer.h"

namespace platform::detail {

// Calls to three analytics SDKs are written to the shared call log after a main-thread check, and
// for two of them nothing more happens. AppEventsStandIn also plays a start-up: Init queues its
// callback, one scripted answer serves everyone queued by then, and the outcome stays readable
// through IsInitialized. SetOrUnset keeps keys out of the log by recording only whether they were
// given.
const char* SetOrUnset(std::string_view secret) { return secret.empty() ? "<unset>" : "<set>"; }

void EventLogStandIn::ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
  RequireMainThread("ReportEvent");
  log_->Record("eventLog", "ReportEvent", {{"name", name}, {"parameters", parameters}});
}

void EventLogStandIn::SetStatisticsSending(bool enabled) {
  RequireMainThread("SetStatisticsSending");
  log_->Record("eventLog", "SetStatisticsSending", {{"enabled", enabled}});
}

void AttributionStandIn::InitSdk(std::string_view devKey, std::string_view appId) {
  RequireMainThread("InitSdk");
  log_->Record("attribution", "InitSdk", {{"devKey", SetOrUnset(devKey)}, {"appId", SetOrUnset(appId)}});
}

void AttributionStandIn::StartSdk() {
  RequireMainThread("StartSdk");
  log_->Record("attribution", "StartSdk");
}

void AttributionStandIn::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  RequireMainThread("SendEvent");
  log_->Record("attribution", "SendEvent", {{"name", name}, {"values", values}});
}

AppEventsStandIn::AppEventsStandIn(const SdkSettings::Analytics& settings, std::shared_ptr<SdkCallLog> log)
    : readyAfterMs_(settings.appEventsReadyAfterMs), fail_(settings.appEventsFail), log_(std::move(log)) {}

void AppEventsStandIn::Init(InitCallback onInitialized) {
  RequireMainThread("Init");
  log_->Record("appEvents", "Init");
  // Queued before the check for a running start-up, so a caller arriving during one is answered
  // together with the first.
  state_->waiting.push_back(std::move(onInitialized));
  if (state_->starting) return;  // answered with the start-up already under way
  state_->starting = true;
  // The state is owned by this stand-in alone: while it can be locked, the stand-in exists.
  AnswerAfter(readyAfterMs_, [this, weak = std::weak_ptr<State>(state_), ok = !fail_] {
    const auto state = weak.lock();
    if (!state) return;
    // Cleared before anything is called back, so an Init made from a handler or callback can
    // schedule a new start-up.
    state->starting = false;
    // True only on the first success: a second Init after a successful start-up still gets its
    // callback with true, but the Initialized event is not raised again.
    const bool becameInitialized = !state->initialized && ok;
    state->initialized = state->initialized || ok;
    if (becameInitialized) Initialized.Invoke();
    // The list is emptied before the loop because a callback may call Init, which appends to
    // state->waiting and would invalidate the iteration. Such a late callback waits for the next
    // answer, while one added by an Initialized handler above is still in this round.
    auto waiting = std::move(state->waiting);
    state->waiting.clear();
    for (auto& callback : waiting)
      if (callback) callback(state->initialized);
  });
}

void AppEventsStandIn::ActivateApp() {
  RequireMainThread("ActivateApp");
  log_->Record("appEvents", "ActivateApp");
}

void AppEventsStandIn::LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
  RequireMainThread("LogAppEvent");
  log_->Record("appEvents", "LogAppEvent", {{"name", name}, {"parameters", parameters}});
}

void AppEventsStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
  RequireMainThread("SetAutoLogAppEventsEnabled");
  log_->Record("appEvents", "SetAutoLogAppEventsEnabled", {{"enabled", enabled}});
}

void AppEventsStandIn::SetAdvertiserIdCollectionEnabled(bool enabled) {
  RequireMainThread("SetAdvertiserIdCollectionEnabled");
  log_->Record("appEvents", "SetAdvertiserIdCollectionEnabled", {{"enabled", enabled}});
}

}  // namespace platform::detail
