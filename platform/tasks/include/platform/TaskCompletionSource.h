// SPDX-License-Identifier: MIT
// TaskCompletionSource<T>: a task completed by hand, once. Copies share one source.
//
// The Set/TrySet calls may come from any thread. The first one wins (TrySet… returns false and
// Set… throws std::logic_error afterwards, even before the task has ended). On the main thread
// the task ends at once and its awaiters resume inline; from another thread the task ends on
// the main thread at the next drain of the main-thread queue. A source whose last copy is
// dropped without being set abandons its task (see detail/TaskState.h).
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/CancellationToken.h"
#include "platform/OperationCanceledException.h"
#include "platform/Task.h"

namespace platform {

namespace detail {
/// Runs `work` now when on the main thread, otherwise posts it to the main-thread queue.
/// `onDropped` runs (on the thread that drops it) when posted work is discarded unrun.
void RunOnMainThread(std::function<void()> work, std::function<void()> onDropped);
/// Abandons `state` on the main thread (now, or through the queue).
void AbandonOnMainThread(std::shared_ptr<TaskStateBase> state);

template <class T>
struct CompletionCore {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  std::atomic<bool> claimed{false};
  ~CompletionCore() {
    if (!claimed.load(std::memory_order_acquire)) AbandonOnMainThread(std::move(state));
  }
};

template <class T>
struct Delivery {
  std::shared_ptr<TaskState<T>> state;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
  std::exception_ptr exception;
  void Run() {
    if constexpr (!std::is_void_v<T>)
      if (!exception) state->SetValue(std::move(*value));
    if (exception) state->SetException(exception);
    auto keep = state;
    keep->CompleteAndResume();
  }
};
}  // namespace detail

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : core_(std::make_shared<detail::CompletionCore<T>>()) {}

  /// A handle to the source's task; every call gives a handle to the same task.
  Task<T> GetTask() const { return detail::TaskAccess::Make<T>(core_->state); }

  template <class... U>
  requires(std::is_void_v<T> ? sizeof...(U) == 0 : sizeof...(U) == 1) bool TrySetResult(U&&... value) {
    if (!Claim()) return false;
    auto delivery = std::make_shared<detail::Delivery<T>>();
    delivery->state = core_->state;
    if constexpr (!std::is_void_v<T>) delivery->value.emplace(std::forward<U>(value)...);
    Deliver(std::move(delivery));
    return true;
  }
  template <class... U>
  requires(std::is_void_v<T> ? sizeof...(U) == 0 : sizeof...(U) == 1) void SetResult(U&&... value) {
    if (!TrySetResult(std::forward<U>(value)...)) ThrowAlreadyCompleted();
  }

  bool TrySetException(std::exception_ptr exception) {
    if (!exception) throw std::invalid_argument("TrySetException needs an exception");
    if (!Claim()) return false;
    auto delivery = std::make_shared<detail::Delivery<T>>();
    delivery->state = core_->state;
    delivery->exception = std::move(exception);
    Deliver(std::move(delivery));
    return true;
  }
  void SetException(std::exception_ptr exception) {
    if (!TrySetException(std::move(exception))) ThrowAlreadyCompleted();
  }

  /// Ends the task as Canceled (its exception is an OperationCanceledException with `token`).
  bool TrySetCanceled(CancellationToken token = {}) {
    return TrySetException(std::make_exception_ptr(OperationCanceledException(std::move(token))));
  }
  void SetCanceled(CancellationToken token = {}) {
    if (!TrySetCanceled(std::move(token))) ThrowAlreadyCompleted();
  }

 private:
  bool Claim() { return !core_->claimed.exchange(true, std::memory_order_acq_rel); }
  static void Deliver(std::shared_ptr<detail::Delivery<T>> delivery) {
    detail::RunOnMainThread([delivery] { delivery->Run(); },
                            // A delivery dropped unrun (engine shutdown) leaves a task that
                            // can never end: abandon it.
                            [state = delivery->state] { AbandonOnMainThread(state); });
  }
  [[noreturn]] static void ThrowAlreadyCompleted() {
    throw std::logic_error("An attempt was made to transition a task to a final state when it had already completed.");
  }

  std::shared_ptr<detail::CompletionCore<T>> core_;
};

}  // namespace platform
