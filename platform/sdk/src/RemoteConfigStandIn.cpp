// SPDX-License-Identifier: MIT
#include "RemoteConfigStandIn.h"

#include <exception>
#include <set>

#include "ScriptedAnswer.h"
#include "platform/SdkError.h"
#include "platform/Time.h"

namespace platform::detail {

// Plays a remote configuration in two steps: a fetch copies the scripted values aside, and only
// ActivateAsync makes them visible to GetValue and Keys. Defaults live in their own map and fill
// in for keys that have no active value. Fetching and activating must happen on the main thread.
RemoteConfigStandIn::RemoteConfigStandIn(SdkSettings::RemoteConfig settings, std::shared_ptr<SdkCallLog> log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

Task<void> RemoteConfigStandIn::FetchAsync(std::chrono::milliseconds cacheExpiration) {
  RequireMainThread("FetchAsync");
  log_->Record("remoteConfig", "FetchAsync", {{"cacheExpirationMs", cacheExpiration.count()}});
  TaskCompletionSource<void> completion;
  auto task = completion.GetTask();

  // With a last fetch at 10.0 s and an expiration of 5000 ms, a call at 12.0 s is fresh (2000 <
  // 5000) and one at 15.0 s fetches again. An expiration of 0 always fetches.
  const bool fresh = lastFetch_ && cacheExpiration.count() > 0 &&
                     (Time::UnscaledTime() - *lastFetch_) * 1000.0 < static_cast<double>(cacheExpiration.count());
  if (fresh) {
    // Served from the cache: nothing new to activate.
    AnswerAfter(0, [completion]() mutable { completion.TrySetResult(); });
  } else if (settings_.answerAfterMs < 0) {
    unanswered_.push_back(completion);
  } else {
    std::weak_ptr<RemoteConfigStandIn> weak = weak_from_this();
    AnswerAfter(settings_.answerAfterMs, [weak, completion]() mutable {
      // A stand-in dropped in between takes its answer with it (the task is abandoned).
      if (auto self = weak.lock()) self->Answer(completion);
    });
  }
  return task;
}

void RemoteConfigStandIn::Answer(TaskCompletionSource<void>& completion) {
  // A failure leaves `lastFetch_` and the earlier values untouched, so it does not count as a
  // cached fetch.
  if (settings_.fail) {
    completion.TrySetException(std::make_exception_ptr(SdkError("Remote configuration fetch failed")));
    return;
  }
  fetched_ = {settings_.values.begin(), settings_.values.end()};
  fetchedNotActive_ = true;
  lastFetch_ = Time::UnscaledTime();
  completion.TrySetResult();
}

Task<bool> RemoteConfigStandIn::ActivateAsync() {
  RequireMainThread("ActivateAsync");
  log_->Record("remoteConfig", "ActivateAsync");
  // A second activation without a new successful fetch in between answers false.
  if (!fetchedNotActive_) return FromResult(false);
  active_ = fetched_;
  fetchedNotActive_ = false;
  return FromResult(true);
}

ConfigValue RemoteConfigStandIn::GetValue(std::string_view key) const {
  // An active value wins over a default, even when it is empty; a key in neither map gives an
  // empty Static value.
  if (auto it = active_.find(key); it != active_.end()) return {it->first, it->second, ConfigValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->first, it->second, ConfigValueSource::Default};
  return {std::string(key), "", ConfigValueSource::Static};
}

std::vector<std::string> RemoteConfigStandIn::Keys() const {
  // The set merges keys found in both maps and returns them sorted.
  std::set<std::string> keys;
  for (const auto& [key, value] : active_) keys.insert(key);
  for (const auto& [key, value] : defaults_) keys.insert(key);
  return {keys.begin(), keys.end()};
}

void RemoteConfigStandIn::SetDefaults(std::map<std::string, std::string> defaults) {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : defaults) values[key] = value;
  log_->Record("remoteConfig", "SetDefaults", {{"values", std::move(values)}});
  // Replaces all earlier defaults. The copy is needed because `defaults_` has another comparator,
  // which allows lookups by string_view.
  defaults_ = {defaults.begin(), defaults.end()};
}

}  // namespace platform::detail
