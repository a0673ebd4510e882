// SPDX-License-Identifier: MIT
#include "foundation/RemoteConfig/BaseRemoteConfig.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/WithCancellation.h"

namespace RemoteConfig {
namespace {

// The number a numeric field would take, for the range checks; empty for other kinds.
std::optional<double> NumberOf(const platform::TypeDesc& type, const void* value) {
  // Each cast must match its kind, because the pointer is untyped. An Int64 beyond 2^53 may be
  // rounded here, which affects the range check but not the value written.
  switch (type.Kind()) {
    case platform::ValueKind::Int32:
      return static_cast<double>(*static_cast<const std::int32_t*>(value));
    case platform::ValueKind::Int64:
      return static_cast<double>(*static_cast<const std::int64_t*>(value));
    case platform::ValueKind::Float:
      return static_cast<double>(*static_cast<const float*>(value));
    case platform::ValueKind::Double:
      return *static_cast<const double*>(value);
    default:
      return std::nullopt;
  }
}

// Why a remote value may not go into its field; empty when it may.
std::optional<std::string> Refusal(const platform::MemberInfo& member, const void* value) {
  const auto number = NumberOf(member.Type(), value);
  if (!number) return std::nullopt;
  // This test comes before the minimum because NaN compares false with the limit and positive
  // infinity is above it, so both would pass that test.
  if (!std::isfinite(*number)) return fmt::format("{} is not a finite number", *number);
  if (const std::string* min = member.Attribute(BaseRemoteConfig::RemoteMinAttribute)) {
    const double limit = std::stod(*min);
    // The limit itself is accepted: with remoteMin "0", 0 passes and -1 is refused.
    if (*number < limit) return fmt::format("{} is below the smallest accepted value {}", *number, limit);
  }
  return std::nullopt;
}

}  // namespace

platform::SubscriptionId BaseRemoteConfig::UpdatedEvent::Subscribe(std::function<void(bool)> handler) {
  const auto id = event_.Subscribe(handler);
  // A late subscriber learns of the update that already happened; the others heard it then.
  if (owner_.remoteSetupData_.isUpdateFinished && handler) handler(owner_.remoteSetupData_.fromServer);
  return id;
}

platform::ScopedSubscription BaseRemoteConfig::UpdatedEvent::SubscribeScoped(std::function<void(bool)> handler) {
  auto scoped = event_.SubscribeScoped(handler);
  if (owner_.remoteSetupData_.isUpdateFinished && handler) handler(owner_.remoteSetupData_.fromServer);
  return scoped;
}

// onUpdated_ is built before remoteSetupData_, so its constructor may store the owner reference
// but must not read through it.
BaseRemoteConfig::BaseRemoteConfig() : onUpdated_(*this) {}

// Neither field gets a remoteKey, so the retry settings come from the asset and are not
// overwritten by the values they help to fetch.
void BaseRemoteConfig::Describe(platform::ClassBuilder<BaseRemoteConfig>& c) {
  c.Name("RemoteConfig.BaseRemoteConfig", "Game");
  c.Field("requeryAttemptsCount", &BaseRemoteConfig::requeryAttemptsCount);
  c.Field("exponentialBackoffCoefficient", &BaseRemoteConfig::exponentialBackoffCoefficient);
}

void BaseRemoteConfig::Construct(IRemoteConfigProvider& configProvider) {
  configProvider_ = &configProvider;
  platform::Forget(Initialize());
}

const std::vector<RemotePropertyMeta>& BaseRemoteConfig::PropertyMetas() const {
  static const std::vector<RemotePropertyMeta> kNone;
  return propertyMetas_ ? *propertyMetas_ : kNone;
}

void BaseRemoteConfig::CollectPropertyMetas() {
  // Looks up the class of the actual object, so fields described by a derived asset are found from
  // this base code.
  const platform::ClassDesc* cls = platform::ClassOf<BaseRemoteConfig>().DynamicClass(this);
  if (cls == nullptr) throw std::logic_error("The class of a remote-config asset must be described");
  std::vector<RemotePropertyMeta> metas;
  for (const platform::MemberInfo& member : cls->Members())
    if (const std::string* key = member.Attribute(RemoteKeyAttribute)) metas.push_back({*key, &member});
  propertyMetas_ = std::move(metas);
}

platform::Task<void> BaseRemoteConfig::Initialize() {
  // The collected list doubles as the started mark. It is set before the first co_await, so a
  // second call returns at once even while the first is still fetching.
  if (propertyMetas_) co_return;
  if (configProvider_ == nullptr)
    throw std::logic_error("A remote-config asset needs its provider before it initialises");
  CollectPropertyMetas();
  const std::weak_ptr<int> alive = alive_;
  // A success needs no further work here, because RunFetchWithRetries has already applied the
  // fields.
  const bool fetched = co_await RunFetchWithRetries(alive);
  if (alive.expired()) co_return;
  // After a failed fetch the fields still take what the provider holds (values activated in
  // an earlier run, if any).
  if (!fetched) UpdateFields(false);
}

platform::Task<bool> BaseRemoteConfig::FetchFromServerAsync() { return RunFetchWithRetries(alive_); }

platform::Task<void> BaseRemoteConfig::FetchFromServerAsync(int attempt) { return RunBackoffFetch(alive_, attempt); }

namespace {

// One provider fetch; a fetch that ends in an exception (or is cancelled) counts as failed.
platform::Task<bool> FetchOnce(IRemoteConfigProvider& provider) {
  // The co_await stays inside the try so that a provider's exception becomes false and the calling
  // loop can go on to its next attempt.
  try {
    co_return co_await provider.FetchFromServerAsync();
  } catch (const std::exception& e) {
    platform::Log::Warning("Remote config fetch failed: {}", e.what());
    co_return false;
  }
}

}  // namespace

// The weak pointer is passed by value so that it lives in the coroutine's frame and can be tested
// after the asset is gone. With a count of 3 and only failures, there are three fetches and two
// waits of 3000 ms; with 0 there is no fetch and the result is false.
platform::Task<bool> BaseRemoteConfig::RunFetchWithRetries(std::weak_ptr<int> alive) {
  for (int attempt = 0;; ++attempt) {
    if (attempt >= requeryAttemptsCount) co_return false;
    if (configProvider_ == nullptr) throw std::logic_error("A remote-config asset needs its provider to fetch");
    const bool ok = co_await platform::WithCancellation(FetchOnce(*configProvider_), flows_.Token());
    // The asset may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (alive.expired()) co_return false;
    if (ok) {
      UpdateFields(true);
      co_return true;
    }
    if (attempt + 1 >= requeryAttemptsCount) co_return false;
    co_await platform::Delay(std::chrono::milliseconds(RetryDelayMilliseconds), flows_.Token(), platform::Clock::Real);
    if (alive.expired()) co_return false;
  }
}

// Works like RunFetchWithRetries, but starts at a chosen attempt and lengthens its waits. With
// coefficient 2 and count 3, starting at 0 waits 1 s and then 2 s between failures; starting at 1
// makes at most two fetches with one 2 s wait.
platform::Task<void> BaseRemoteConfig::RunBackoffFetch(std::weak_ptr<int> alive, int attempt) {
  for (int a = attempt;; ++a) {
    if (a >= requeryAttemptsCount) co_return;
    if (configProvider_ == nullptr) throw std::logic_error("A remote-config asset needs its provider to fetch");
    const bool ok = co_await platform::WithCancellation(FetchOnce(*configProvider_), flows_.Token());
    if (alive.expired()) co_return;
    if (ok) {
      UpdateFields(true);
      co_return;
    }
    if (a + 1 >= requeryAttemptsCount) co_return;
    const double seconds = std::floor(std::pow(static_cast<double>(exponentialBackoffCoefficient), a));
    co_await platform::DelaySeconds(seconds, flows_.Token(), platform::Clock::Real);
    if (alive.expired()) co_return;
  }
}

// The caller must have checked the provider for null, as UpdateFields does.
bool BaseRemoteConfig::ApplyField(void* self, const RemotePropertyMeta& meta) {
  const platform::MemberInfo& member = *meta.info;
  if (!configProvider_->HasKey(meta.name)) return false;
  auto value = configProvider_->GetValue(meta.name, member.Type());
  if (!value) {
    platform::Log::Warning(
        "Remote config: the value of \"{}\" cannot be read as {} for '{}'; the field keeps its value", meta.name,
        platform::KindName(member.Type().Kind()), member.Name());
    return false;
  }
  if (const auto why = Refusal(member, value->Get())) {
    platform::Log::Warning("Remote config: the value of \"{}\" is refused for '{}' ({}); the field keeps its value",
                           meta.name, member.Name(), *why);
    return false;
  }
  member.Set(self, value->Get());
  return true;
}

// One refused value does not hold back the other fields. Without a provider no field is written,
// yet the update is still recorded and announced.
void BaseRemoteConfig::UpdateFields(bool fromServer) {
  if (!propertyMetas_) CollectPropertyMetas();
  if (configProvider_ != nullptr) {
    void* self = const_cast<void*>(platform::ClassOf<BaseRemoteConfig>().MostDerived(this));
    for (const RemotePropertyMeta& meta : *propertyMetas_) ApplyField(self, meta);
  }
  // Stored before the hook and the event, so code running in either reads the new state through
  // SetupData, and a handler subscribed from then on is called at once.
  remoteSetupData_.fromServer = fromServer;
  remoteSetupData_.isUpdateFinished = true;
  OnUpdatedCalled();
  onUpdated_.event_.Invoke(fromServer);
}

}  // namespace RemoteConfig
