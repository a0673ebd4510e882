// SPDX-License-Identifier: MIT
// Base of the settings assets whose fields can be tuned remotely. A field is remote when its
// Describe gives it the attribute "remoteKey" (the key) and, for numbers, optionally
// "remoteMin" (the smallest value accepted):
//
//   c.Field("interMinLevel", &GameAdsRemoteConfig::interMinLevel)
//       .Attribute(RemoteConfig::BaseRemoteConfig::RemoteKeyAttribute, "ad_interstitial_minlevel")
//       .Attribute(RemoteConfig::BaseRemoteConfig::RemoteMinAttribute, "0");
//
// When the container injects the asset (Construct), the asset starts its update: it fetches
// from the provider with retries and then overwrites every remote field for which the provider
// has a valid value, runs OnUpdatedCalled and raises OnUpdated(fromServer). The asset's own
// values stay where the provider has none. Everything here runs on the main thread: the fetch
// result and every field write arrive there. The fetches end with the asset: destroying it ends
// their waits (a fetch then ends Canceled and writes nothing).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/RemoteConfig/IRemoteConfigProvider.h"
#include "foundation/RemoteConfig/RemotePropertyMeta.h"
#include "platform/CancellationScope.h"
#include "platform/Event.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"

namespace RemoteConfig {

class BaseRemoteConfig {
 public:
  static constexpr const char* RemoteKeyAttribute = "remoteKey";
  static constexpr const char* RemoteMinAttribute = "remoteMin";
  /// Between two fetch attempts of the retrying fetch, in milliseconds of real time.
  static constexpr int RetryDelayMilliseconds = 3000;

  struct RemoteSetupData {
    /// A field update has happened.
    bool isUpdateFinished = false;
    /// Its values came from a successful fetch.
    bool fromServer = false;
  };

  /// OnUpdated: subscribing after the update has finished calls the new handler at once with
  /// the stored fromServer (and only that handler); raised on the main thread.
  class UpdatedEvent {
   public:
    explicit UpdatedEvent(BaseRemoteConfig& owner) : owner_(owner) {}
    UpdatedEvent(const UpdatedEvent&) = delete;
    UpdatedEvent& operator=(const UpdatedEvent&) = delete;

    platform::SubscriptionId Subscribe(std::function<void(bool)> handler);
    [[nodiscard]] platform::ScopedSubscription SubscribeScoped(std::function<void(bool)> handler);
    bool Unsubscribe(platform::SubscriptionId id) { return event_.Unsubscribe(id); }
    std::size_t Count() const { return event_.Count(); }

   private:
    friend class BaseRemoteConfig;
    BaseRemoteConfig& owner_;
    platform::Event<bool> event_;
  };

  virtual ~BaseRemoteConfig() = default;
  BaseRemoteConfig(const BaseRemoteConfig&) = delete;
  BaseRemoteConfig& operator=(const BaseRemoteConfig&) = delete;

  /// How many fetch attempts the update makes (set in the asset).
  std::int32_t requeryAttemptsCount = 3;
  /// Base of the waits of the back-off fetch, in seconds (set in the asset).
  std::int32_t exponentialBackoffCoefficient = 2;

  /// The injection step: keeps the provider (which must outlive the asset) and starts
  /// Initialize, not awaited.
  void Construct(IRemoteConfigProvider& configProvider);
  /// Collects the remote fields and runs the update once; a second call does nothing.
  platform::Task<void> Initialize();
  /// At most requeryAttemptsCount provider fetches, RetryDelayMilliseconds apart (real time),
  /// none after the last failure. On the first success the fields are applied from the server
  /// and the result is true; false when every attempt failed (or none was made).
  platform::Task<bool> FetchFromServerAsync();
  /// The back-off variant from attempt `attempt` on: after a failure of attempt a it waits
  /// exponentialBackoffCoefficient^a seconds (real time); it applies the fields only on success.
  platform::Task<void> FetchFromServerAsync(int attempt);
  /// Writes every remote field the provider has a valid value for, then records the update,
  /// runs OnUpdatedCalled and raises OnUpdated(fromServer). Values that do not fit their field
  /// or fall below its minimum keep the field's value and are logged.
  void UpdateFields(bool fromServer);

  UpdatedEvent& OnUpdated() { return onUpdated_; }
  const RemoteSetupData& SetupData() const { return remoteSetupData_; }
  /// The collected remote fields, in declaration order; empty before Initialize.
  const std::vector<RemotePropertyMeta>& PropertyMetas() const;

  static void Describe(platform::ClassBuilder<BaseRemoteConfig>& c);

 protected:
  BaseRemoteConfig();
  /// Runs after every field update, before OnUpdated is raised.
  virtual void OnUpdatedCalled() {}

 private:
  void CollectPropertyMetas();
  bool ApplyField(void* self, const RemotePropertyMeta& meta);
  platform::Task<void> RunInitialize(std::weak_ptr<int> alive);
  platform::Task<bool> RunFetchWithRetries(std::weak_ptr<int> alive);
  platform::Task<void> RunBackoffFetch(std::weak_ptr<int> alive, int attempt);

  IRemoteConfigProvider* configProvider_ = nullptr;
  UpdatedEvent onUpdated_;
  RemoteSetupData remoteSetupData_;
  std::optional<std::vector<RemotePropertyMeta>> propertyMetas_;
  // Flows that resume after the asset is gone see this expire and stop.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  platform::CancellationScope flows_;  // last: ends the fetches' waits before the rest goes
};

}  // namespace RemoteConfig
