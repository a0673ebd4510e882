// SPDX-License-Identifier: MIT
// The state a task shares between its handles and whoever completes it (a coroutine frame, a
// completion source, a timer). Main-thread only, except the reference count.
//
// Ownership: a coroutine suspended on a task is owned by that wait. If the task can no longer
// complete (its producer is gone without completing it: a dropped completion source, a cleared
// timer, a destroyed frame), the task is abandoned: it stays Running for ever, its callbacks
// are dropped and the frames of the coroutines waiting on it are destroyed without resuming,
// which in turn abandons their own tasks. Nothing leaks and nothing resumes into a torn-down
// world.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

namespace detail {

/// Base of the promises of the library's own coroutines: frames the library may destroy when
/// the wait that owns them is abandoned.
struct OwnedFramePromise {};

/// Resumes `handle`; coroutines that finish while it runs hand their awaiters back to this loop
/// instead of resuming them nested, so a long chain of completions keeps a flat stack (a tail
/// call through symmetric transfer is not guaranteed by every compiler and build).
void ResumeChain(std::coroutine_handle<> handle) noexcept;
/// Resumes `handle` from a finishing coroutine: queued on the running ResumeChain, if any.
void ContinueAfterFinish(std::coroutine_handle<> handle) noexcept;
/// Destroys a suspended frame; nested destructions are queued and run one after another.
void DestroyFrame(std::coroutine_handle<> handle) noexcept;
/// True when the exception is an OperationCanceledException.
bool IsCancellation(const std::exception_ptr& e) noexcept;
/// Runs a task callback; an exception goes to the log.
void RunCallback(std::function<void()>& callback) noexcept;

class TaskStateBase {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase() = default;

  TaskStatus Status() const noexcept { return status_; }
  bool IsCompleted() const noexcept { return status_ != TaskStatus::Running; }
  bool IsAbandoned() const noexcept { return abandoned_; }
  const std::exception_ptr& Exception() const noexcept { return exception_; }

  /// Runs `callback` once the task has ended (at once when it has). Dropped if abandoned.
  void AddCallback(std::function<void()> callback);
  /// Registers a suspended coroutine to resume when the task ends. `owned`: the frame belongs
  /// to this wait and is destroyed if the task is abandoned.
  void AddAwaiter(std::coroutine_handle<> handle, bool owned);

  /// Records the exception the task will end with.
  void SetException(std::exception_ptr e) noexcept { exception_ = std::move(e); }
  /// Ends the task (status from the recorded exception), runs its callbacks and resumes its
  /// awaiters, each through its own ResumeChain.
  void CompleteAndResume() noexcept;
  /// Ends the task from its own finishing coroutine: like CompleteAndResume, but the awaiters
  /// continue on the running chain.
  void CompleteFromFinalSuspend() noexcept;
  /// See the file comment. No effect on an ended task.
  void Abandon() noexcept;

  /// Throws the task's exception when it faulted or was cancelled; std::logic_error when it is
  /// still running.
  void ThrowIfNotSucceeded() const;

 private:
  struct Awaiter {
    std::coroutine_handle<> handle;
    bool owned = false;
  };
  std::vector<Awaiter> Finish() noexcept;

  TaskStatus status_ = TaskStatus::Running;
  bool abandoned_ = false;
  std::exception_ptr exception_;
  std::vector<Awaiter> awaiters_;
  std::vector<std::function<void()>> callbacks_;
};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; use a pointer or std::reference_wrapper");
  template <class U>
  void SetValue(U&& value) {
    value_.emplace(std::forward<U>(value));
  }
  /// The result; throws as ThrowIfNotSucceeded.
  T& Value() {
    ThrowIfNotSucceeded();
    return *value_;
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {};

/// The right to complete one task, held by a single owner on the main thread (a timer, a queued
/// main-thread call, a combinator). Dropping it uncompleted abandons the task.
template <class T>
class TaskProducer {
 public:
  TaskProducer() : state_(std::make_shared<TaskState<T>>()) {}
  TaskProducer(TaskProducer&&) noexcept = default;
  TaskProducer& operator=(TaskProducer&& other) noexcept {
    if (this != &other) {
      AbandonIfPending();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  TaskProducer(const TaskProducer&) = delete;
  TaskProducer& operator=(const TaskProducer&) = delete;
  ~TaskProducer() { AbandonIfPending(); }

  const std::shared_ptr<TaskState<T>>& State() const noexcept { return state_; }
  bool IsCompleted() const noexcept { return !state_ || state_->IsCompleted(); }

  template <class... U>
  void SetResult(U&&... value) {
    if (IsCompleted()) return;
    if constexpr (!std::is_void_v<T>) state_->SetValue(std::forward<U>(value)...);
    Complete();
  }
  void SetException(std::exception_ptr e) {
    if (IsCompleted()) return;
    state_->SetException(std::move(e));
    Complete();
  }

 private:
  void Complete() {
    auto state = state_;  // callbacks may drop this producer
    state->CompleteAndResume();
  }
  void AbandonIfPending() noexcept {
    if (state_ && !state_->IsCompleted()) {
      auto state = std::move(state_);
      state->Abandon();
    }
  }
  std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail
}  // namespace platform
