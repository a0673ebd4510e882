// SPDX-License-Identifier: MIT
// The remote configuration of the analytics-and-configuration service: fetch values from the
// server, activate them, and read them by key. Fetched values stay invisible until activated.
// Main thread only (the tasks end on the main thread).
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ConfigValue.h"
#include "platform/Task.h"

namespace platform {

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;

  /// Fetches the server's values. Values fetched less than `cacheExpiration` ago (real time)
  /// are reused without asking the server; zero always asks. The task faults with SdkError when
  /// the fetch fails, and may never end when the server never answers.
  virtual Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) = 0;
  /// Makes the last fetched values the active ones. True when fetched values were activated,
  /// false when there was nothing new to activate.
  virtual Task<bool> ActivateAsync() = 0;
  /// The active value for `key`; a default set by SetDefaults when the active configuration
  /// lacks it; otherwise an empty Static value.
  virtual ConfigValue GetValue(std::string_view key) const = 0;
  /// The keys of the active configuration and of the defaults, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  /// Values (as text) served for keys that the active configuration lacks.
  virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
};

}  // namespace platform
