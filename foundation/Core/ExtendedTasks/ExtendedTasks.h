// SPDX-License-Identifier: MIT
// Helpers that connect tasks to the engine: continuing a task on the main thread only while the
// game runs, and waiting for the engine's asynchronous operations. Main thread.
#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "foundation/Core/ExtendedTasks/CancellationSourceRoot.h"
#include "platform/Application.h"
#include "platform/AsyncOperation.h"
#include "platform/CancellationToken.h"
#include "platform/Delay.h"
#include "platform/MainThreadQueue.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"

namespace Core::ExtendedTasks {

/// Anything the engine runs over several frames that reports when it is done.
template <class T>
concept EngineOperation = requires(const T& operation) {
  { operation.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {
template <class T, class F>
constexpr bool TakesResult() {
  if constexpr (std::is_void_v<T>)
    return false;
  else
    return std::is_invocable_v<F&, const T&>;
}
}  // namespace detail

class ExtendedTasks {
 public:
  /// Schedules `callback` on the main thread for the engine's next turn after `task` ends (a
  /// task that has already ended still waits for that turn). The callback runs only if the task
  /// ran to completion and the application is still playing; a faulted or cancelled task, or
  /// one that ends while the application shuts down, never reaches it. The callback takes the
  /// task's result (a copy) or nothing. The returned task ends after that turn, normally
  /// whichever way `task` ended; it faults only if the callback throws.
  template <class T, class F>
  static platform::Task<void> ContinueWithCurrentContext(const platform::Task<T>& task, F callback);

  /// Completes in the first frame in which `operation` is seen done or `token` cancelled,
  /// checking once per frame (at the main-thread queue's drain); at once when either holds
  /// already. It completes normally in both cases. The None token stands for
  /// CancellationSourceRoot::Token(). No operation at all faults the task.
  template <EngineOperation T>
  static platform::Task<void> WaitEngineOperation(std::shared_ptr<T> operation, platform::CancellationToken token = {});

  /// A task that completes when `operation` raises its completed event (at once when it is
  /// already done). Usage: `co_await ExtendedTasks::GetAwaiter(*request);`.
  static platform::Task<void> GetAwaiter(platform::AsyncOperation& operation);
};

template <class T, class F>
platform::Task<void> ExtendedTasks::ContinueWithCurrentContext(const platform::Task<T>& task, F callback) {
  static_assert(detail::TakesResult<T, F>() || std::is_invocable_v<F&>,
                "the callback takes the task's result or nothing");
  using Captured = std::conditional_t<detail::TakesResult<T, F>(), std::optional<T>, bool>;

  platform::TaskCompletionSource<> continuation;
  auto result = continuation.GetTask();
  task.OnCompleted([continuation, callback = std::move(callback)](const platform::Task<T>& ended) mutable {
    const bool succeeded = ended.IsCompletedSuccessfully();
    Captured value{};
    if constexpr (detail::TakesResult<T, F>())
      if (succeeded) value.emplace(ended.Result());
    // The continuation belongs to the engine's next turn, as one scheduled on the main
    // thread's context does; dropped unrun at shutdown, its task never ends.
    platform::MainThreadQueue::Instance().Post([continuation, callback, succeeded, value]() mutable {
      (void)value;  // used only by callbacks that take the result
      try {
        if (succeeded && platform::Application::IsPlaying()) {
          if constexpr (detail::TakesResult<T, F>())
            callback(*value);
          else
            callback();
        }
      } catch (...) {
        continuation.TrySetException(std::current_exception());
        return;
      }
      continuation.TrySetResult();
    });
  });
  return result;
}

template <EngineOperation T>
platform::Task<void> ExtendedTasks::WaitEngineOperation(std::shared_ptr<T> operation,
                                                        platform::CancellationToken token) {
  if (token == platform::CancellationToken()) token = CancellationSourceRoot::Token();
  while (true) {
    if (!operation) throw std::invalid_argument("There is no engine operation to wait for");
    if (operation->IsDone() || token.IsCancellationRequested()) co_return;
    co_await platform::NextFrame();
  }
}

}  // namespace Core::ExtendedTasks
