// SPDX-License-Identifier: MIT
#include "foundation/RemoteConfig/ServiceRemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/OperationCanceledException.h"
#include "platform/TaskCompletionSource.h"

namespace RemoteConfig {

// Serves remote values from the platform's remote config and holds back a fetch until the Firebase
// service is initialised. A fetch request either starts TryFetch at once or subscribes to the
// initialisation, which then passes through the main-thread queue before fetching. HasKey and
// GetValue read what the platform holds at that moment and do not wait for a fetch. The ids in
// waiting_ are the subscriptions still pending, and the destructor removes them so that the
// longer-lived service does not keep their handlers.
ServiceRemoteConfig::~ServiceRemoteConfig() {
  for (const auto id : waiting_) firebaseService_.UnsubscribeOnInitialize(id);
}

platform::Task<bool> ServiceRemoteConfig::FetchFromServerAsync() {
  platform::TaskCompletionSource<bool> completion;
  auto result = completion.GetTask();
  const std::weak_ptr<int> alive = alive_;
  auto run = [this, alive, completion]() mutable {
    if (alive.expired()) return;
    auto fetch = TryFetch();
    // The success test comes first, so Result is not read from a fetch that failed or was
    // cancelled; either of those gives false.
    fetch.OnCompleted([completion](const platform::Task<bool>& ended) mutable {
      completion.TrySetResult(ended.IsCompletedSuccessfully() && ended.Result());
    });
  };
  if (firebaseService_.IsInitialized()) {
    run();
    return result;
  }
  // The id is known only once the subscription call returns, so the handler reads it through this
  // shared cell.
  auto id = std::make_shared<Analytics::FirebaseService::HandlerId>(0);
  // Runs on the service's worker thread: only the main-thread queue is touched there.
  *id = firebaseService_.SubscribeOnInitialize([this, alive, id, run]() mutable {
    // The weak pointer is tested in the posted step, because the provider may be destroyed between
    // the post and its run.
    platform::MainThreadQueue::Instance().Post([this, alive, id, run]() mutable {
      if (alive.expired()) return;
      firebaseService_.UnsubscribeOnInitialize(*id);
      std::erase(waiting_, *id);
      run();
    });
  });
  if (*id != 0) waiting_.push_back(*id);
  return result;
}

platform::Task<bool> ServiceRemoteConfig::TryFetch() {
  const std::weak_ptr<int> alive = alive_;
  platform::IRemoteConfig& remote = Remote();
  try {
    co_await remote.FetchAsync(std::chrono::milliseconds(0));
  } catch (const platform::OperationCanceledException&) {
    platform::Log::Warning("Remote config fetch was cancelled");
    co_return false;
  } catch (const std::exception& e) {
    platform::Log::Warning("Remote config fetch failed: {}", e.what());
    co_return false;
  }
  if (alive.expired()) co_return false;
  // Firebase Remote Config does not serve fetched values until they are activated, so true needs
  // both steps to succeed.
  try {
    co_await remote.ActivateAsync();
  } catch (const std::exception& e) {
    platform::Log::Warning("Remote config activation failed: {}", e.what());
    co_return false;
  }
  co_return true;
}

bool ServiceRemoteConfig::HasKey(std::string_view key) {
  const auto keys = Remote().Keys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The box is created for the requested type, and each case must write exactly the C++ type of its
// kind.
std::optional<platform::ValueBox> ServiceRemoteConfig::GetValue(std::string_view key, const platform::TypeDesc& type) {
  const platform::ConfigValue value = Remote().GetValue(key);
  platform::ValueBox box(type);
  switch (type.Kind()) {
    case platform::ValueKind::String:
      *static_cast<std::string*>(box.Get()) = value.AsString();
      return box;
    case platform::ValueKind::Int32: {
      // For example, 3000000000 can be read as a long but exceeds 2147483647, so the result is
      // empty.
      const auto number = value.TryAsLong();
      // Wrapping a wider number into 32 bits would give a value nobody sent.
      if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
          *number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      *static_cast<std::int32_t*>(box.Get()) = static_cast<std::int32_t>(*number);
      return box;
    }
    case platform::ValueKind::Int64: {
      const auto number = value.TryAsLong();
      if (!number) return std::nullopt;
      *static_cast<std::int64_t*>(box.Get()) = *number;
      return box;
    }
    case platform::ValueKind::Float: {
      // 1e39 gives an empty result. An infinity passes here and becomes a float infinity, which
      // BaseRemoteConfig then refuses as not finite.
      const auto number = value.TryAsDouble();
      // A finite number beyond the float range has no float value.
      if (!number || (std::isfinite(*number) && std::fabs(*number) > std::numeric_limits<float>::max()))
        return std::nullopt;
      *static_cast<float*>(box.Get()) = static_cast<float>(*number);
      return box;
    }
    case platform::ValueKind::Double: {
      const auto number = value.TryAsDouble();
      if (!number) return std::nullopt;
      *static_cast<double*>(box.Get()) = *number;
      return box;
    }
    case platform::ValueKind::Bool: {
      const auto flag = value.TryAsBool();
      if (!flag) return std::nullopt;
      *static_cast<bool*>(box.Get()) = *flag;
      return box;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace RemoteConfig
