// SPDX-License-Identifier: MIT
// The remote configuration stand-in: a fetch answers with the values of the settings, after
// the scripted time, or fails, or never answers.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "SdkCallLog.h"
#include "platform/IRemoteConfig.h"
#include "platform/SdkSettings.h"
#include "platform/TaskCompletionSource.h"

namespace platform::detail {

class RemoteConfigStandIn final : public IRemoteConfig, public std::enable_shared_from_this<RemoteConfigStandIn> {
 public:
  RemoteConfigStandIn(SdkSettings::RemoteConfig settings, std::shared_ptr<SdkCallLog> log);

  Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) override;
  Task<bool> ActivateAsync() override;
  ConfigValue GetValue(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  void SetDefaults(std::map<std::string, std::string> defaults) override;

 private:
  void Answer(TaskCompletionSource<void>& completion);

  SdkSettings::RemoteConfig settings_;
  std::shared_ptr<SdkCallLog> log_;
  std::map<std::string, std::string, std::less<>> fetched_;
  std::map<std::string, std::string, std::less<>> active_;
  std::map<std::string, std::string, std::less<>> defaults_;
  bool fetchedNotActive_ = false;
  std::optional<double> lastFetch_;                     // unscaled seconds of the last successful fetch
  std::vector<TaskCompletionSource<void>> unanswered_;  // kept so that their tasks stay pending
};

}  // namespace platform::detail
