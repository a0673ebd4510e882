// SPDX-License-Identifier: MIT
// What a remote-configuration asset needs of the service that holds the remote values.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Task.h"
#include "platform/TypeDesc.h"

namespace RemoteConfig {

class IRemoteConfigProvider {
 public:
  virtual ~IRemoteConfigProvider() = default;

  /// Fetches and activates fresh values; true on success. The task ends on the main thread.
  virtual platform::Task<bool> FetchFromServerAsync() = 0;
  /// The key's current value as a new value of `type` (a field's type); empty for a type the
  /// provider does not serve or a value that does not fit it.
  virtual std::optional<platform::ValueBox> GetValue(std::string_view key, const platform::TypeDesc& type) = 0;
  /// The provider holds a value for the key.
  virtual bool HasKey(std::string_view key) = 0;
};

}  // namespace RemoteConfig
