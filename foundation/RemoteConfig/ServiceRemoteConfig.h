// SPDX-License-Identifier: MIT
// The remote-configuration provider over the analytics-and-configuration service.
#pragma once

#include <memory>

#include "foundation/RemoteConfig/IRemoteConfigProvider.h"
#include "platform/Ctor.h"
#include "platform/IRemoteConfig.h"
#include "services/analytics/Analytics/FirebaseService.h"

namespace RemoteConfig {

class ServiceRemoteConfig : public IRemoteConfigProvider {
 public:
  using InjectCtor = platform::Ctor<Analytics::FirebaseService&>;
  explicit ServiceRemoteConfig(Analytics::FirebaseService& firebaseService) : firebaseService_(firebaseService) {}
  ~ServiceRemoteConfig() override;

  /// Starts TryFetch at once when the service is ready, otherwise when it reports readiness:
  /// that report arrives on a worker thread and is handed to the main thread through the
  /// main-thread queue, where the fetch starts. The task never ends while the service is not
  /// ready.
  platform::Task<bool> FetchFromServerAsync() override;
  /// Fetches with a cache age of zero (always from the server) and activates the values. False
  /// when the fetch faulted or was cancelled (nothing is activated then) or the activation
  /// faulted.
  platform::Task<bool> TryFetch();

  /// Text, 32- and 64-bit integers, floats, doubles and bools; empty for other types and for a
  /// value that does not read as the type (an integer outside the 32-bit range included).
  std::optional<platform::ValueBox> GetValue(std::string_view key, const platform::TypeDesc& type) override;
  /// The service's active configuration (or its defaults) has the key.
  bool HasKey(std::string_view key) override;

 private:
  platform::IRemoteConfig& Remote() const { return firebaseService_.Service().RemoteConfig(); }

  Analytics::FirebaseService& firebaseService_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<Analytics::FirebaseService::HandlerId> waiting_;
};

}  // namespace RemoteConfig
