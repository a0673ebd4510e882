// SPDX-License-Identifier: MIT
// Task<T>: an eager ("hot") coroutine task. Calling a coroutine that returns Task runs its body
// at once, up to its first suspension, and returns a handle to the running work:
//
//   platform::Task<int> LoadCount() {
//     co_await platform::Delay(std::chrono::milliseconds(200));
//     co_return 3;
//   }
//   platform::Task<void> Flow() { int n = co_await LoadCount(); ... }
//
// The handle is move-only; the state it shares with the coroutine frame is reference counted,
// so dropping the handle does not stop the work: the frame runs on and frees itself when it
// ends. An exception that escapes the body is stored and rethrown at co_await and by Result();
// an OperationCanceledException makes the task Canceled instead of Faulted.
//
// Everything here is main-thread work. When a task ends, the coroutines awaiting it resume at
// once, on the same stack turn (long chains of completions run one after another instead of
// nesting). Completion from other threads goes through TaskCompletionSource, which marshals it
// to the main thread.
//
// co_await on an lvalue task gives a reference to the stored result; on an rvalue task
// (a call, std::move(task)) the result is moved out.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/OperationCanceledException.h"
#include "platform/detail/TaskState.h"

namespace platform {

template <class T = void>
class Task;

namespace detail {

struct TaskAccess {
  template <class T>
  static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) {
    return task.Checked();
  }
  template <class T>
  static Task<T> Make(std::shared_ptr<TaskState<T>> state) {
    return Task<T>(std::move(state));
  }
};

template <class T>
class TaskPromiseBase : public OwnedFramePromise {
 public:
  TaskPromiseBase() : state_(std::make_shared<TaskState<T>>()) {}
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
  // Reached with the state still held only when the frame is destroyed before it finished.
  ~TaskPromiseBase() {
    if (state_) {
      auto state = std::move(state_);
      state->Abandon();
    }
  }

  Task<T> get_return_object() { return TaskAccess::Make<T>(state_); }
  std::suspend_never initial_suspend() const noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame) const noexcept {
      auto state = std::move(static_cast<TaskPromiseBase&>(frame.promise()).state_);
      frame.destroy();  // the result lives in the state; the frame is not needed any more
      state->CompleteFromFinalSuspend();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { state_->SetException(std::current_exception()); }

 protected:
  std::shared_ptr<TaskState<T>> state_;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
 public:
  TaskPromise() = default;
  void return_value(T value) { this->state_->SetValue(std::move(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
 public:
  TaskPromise() = default;
  void return_void() noexcept {}
};

template <class T, bool MoveResult>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) noexcept : state_(std::move(state)) {}
  bool await_ready() const noexcept { return state_->IsCompleted(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    constexpr bool owned = std::is_base_of_v<OwnedFramePromise, P>;
    if (state_->IsAbandoned()) {
      // The task can never end; a frame of ours waiting on it is freed now. Nothing may touch
      // the state or this awaiter after the frame is gone.
      if constexpr (owned) DestroyFrame(awaiting);
      return;
    }
    state_->AddAwaiter(awaiting, owned);
  }
  decltype(auto) await_resume() const {
    if constexpr (std::is_void_v<T>) {
      state_->ThrowIfNotSucceeded();
    } else if constexpr (MoveResult) {
      return T(std::move(state_->Value()));
    } else {
      return static_cast<T&>(state_->Value());
    }
  }

 private:
  // Owned: the awaited handle may be reassigned or dropped while this coroutine waits.
  std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using ValueType = T;

  /// An empty handle (IsValid() is false); every other call on it throws std::logic_error.
  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() = default;

  bool IsValid() const noexcept { return state_ != nullptr; }
  TaskStatus Status() const { return Checked()->Status(); }
  /// True once the task has ended in any way.
  bool IsCompleted() const { return Checked()->IsCompleted(); }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  /// The exception the task faulted or was cancelled with; null otherwise.
  std::exception_ptr Exception() const { return Checked()->Exception(); }

  /// The result of an ended task. Rethrows its exception when it faulted or was cancelled;
  /// throws std::logic_error while it runs (nothing here blocks the main thread).
  std::add_lvalue_reference_t<T> Result() const {
    if constexpr (std::is_void_v<T>) {
      Checked()->ThrowIfNotSucceeded();
    } else {
      return Checked()->Value();
    }
  }

  /// Calls `callback` once the task has ended, however it ended; at once if it has. The
  /// callback takes no argument or `const Task&` (a handle to this same task). Callbacks run
  /// before awaiting coroutines resume; one that throws is logged. Main thread.
  template <class F>
  void OnCompleted(F callback) const {
    if constexpr (std::is_invocable_v<F&, const Task&>) {
      std::weak_ptr<detail::TaskState<T>> weak = Checked();
      Checked()->AddCallback([weak, callback = std::move(callback)]() mutable {
        if (auto state = weak.lock()) callback(static_cast<const Task&>(Task(std::move(state))));
      });
    } else {
      static_assert(std::is_invocable_v<F&>, "OnCompleted takes a callback of no argument or of const Task&");
      Checked()->AddCallback(std::function<void()>(std::move(callback)));
    }
  }

  detail::TaskAwaiter<T, false> operator co_await() const& { return detail::TaskAwaiter<T, false>(Checked()); }
  detail::TaskAwaiter<T, true> operator co_await() const&& { return detail::TaskAwaiter<T, true>(Checked()); }

 private:
  friend struct detail::TaskAccess;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) noexcept : state_(std::move(state)) {}
  const std::shared_ptr<detail::TaskState<T>>& Checked() const {
    if (!state_) throw std::logic_error("The task is empty");
    return state_;
  }
  std::shared_ptr<detail::TaskState<T>> state_;
};

/// A task that has already run to completion.
inline Task<void> CompletedTask() {
  auto state = std::make_shared<detail::TaskState<void>>();
  state->CompleteAndResume();
  return detail::TaskAccess::Make<void>(std::move(state));
}

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
  auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
  state->SetValue(std::forward<T>(value));
  state->CompleteAndResume();
  return detail::TaskAccess::Make<std::decay_t<T>>(std::move(state));
}

/// A task that has already ended with `exception` (Canceled for an OperationCanceledException).
template <class T = void>
Task<T> FromException(std::exception_ptr exception) {
  if (!exception) throw std::invalid_argument("FromException needs an exception");
  auto state = std::make_shared<detail::TaskState<T>>();
  state->SetException(std::move(exception));
  state->CompleteAndResume();
  return detail::TaskAccess::Make<T>(std::move(state));
}

template <class T = void>
Task<T> FromCanceled(CancellationToken token = {}) {
  return FromException<T>(std::make_exception_ptr(OperationCanceledException(std::move(token))));
}

}  // namespace platform
