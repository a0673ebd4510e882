// SPDX-License-Identifier: MIT
#include "platform/detail/TaskState.h"

#include <deque>

#include "platform/Log.h"
#include "platform/OperationCanceledException.h"

namespace platform::detail {
namespace {

// The innermost ResumeChain running on this thread; finishing coroutines queue their awaiters
// on it.
struct Chain {
  std::deque<std::coroutine_handle<>> ready;
  Chain* outer = nullptr;
};
thread_local Chain* t_chain = nullptr;

// Frames waiting to be destroyed while a destruction is already under way on this thread, so
// that an abandoned chain of a million awaiters is freed without a million nested calls.
thread_local std::vector<std::coroutine_handle<>>* t_doomed = nullptr;

}  // namespace

// Turns nested resumption into a loop. If C waits on B and B on A, finishing A queues B, which is
// resumed only after A's resume() has returned, and then C likewise, so a long chain does not
// deepen the stack.
void ResumeChain(std::coroutine_handle<> handle) noexcept {
  Chain chain;
  // A nested call drains its own queue, then hands t_chain back to the outer one.
  chain.outer = t_chain;
  t_chain = &chain;
  handle.resume();
  while (!chain.ready.empty()) {
    auto next = chain.ready.front();
    chain.ready.pop_front();
    next.resume();
  }
  t_chain = chain.outer;
}

void ContinueAfterFinish(std::coroutine_handle<> handle) noexcept {
  if (t_chain)
    t_chain->ready.push_back(handle);
  else
    ResumeChain(handle);
}

void DestroyFrame(std::coroutine_handle<> handle) noexcept {
  if (t_doomed) {
    t_doomed->push_back(handle);
    return;
  }
  std::vector<std::coroutine_handle<>> doomed{handle};
  t_doomed = &doomed;
  while (!doomed.empty()) {
    // Taken off the list before destroy(), which may re-enter DestroyFrame and push more frames
    // onto this vector.
    auto frame = doomed.back();
    doomed.pop_back();
    frame.destroy();
  }
  t_doomed = nullptr;
}

bool IsCancellation(const std::exception_ptr& e) noexcept {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void RunCallback(std::function<void()>& callback) noexcept {
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error("Exception in a task continuation: {}", e.what());
  } catch (...) {
    Log::Error("Unknown exception in a task continuation");
  }
}

// After completion the callback runs before this returns; on an abandoned task it is dropped
// unrun.
void TaskStateBase::AddCallback(std::function<void()> callback) {
  if (IsCompleted()) {
    RunCallback(callback);
  } else if (!abandoned_) {
    callbacks_.push_back(std::move(callback));
  }
}

void TaskStateBase::AddAwaiter(std::coroutine_handle<> handle, bool owned) {
  if (IsCompleted() || abandoned_) throw std::logic_error("A coroutine may only wait on a running task");
  awaiters_.push_back({handle, owned});
}

std::vector<TaskStateBase::Awaiter> TaskStateBase::Finish() noexcept {
  // Set before the callbacks run, so they see the final status. Cancellation is told from failure
  // only by the exception's type.
  status_ = !exception_                  ? TaskStatus::RanToCompletion
            : IsCancellation(exception_) ? TaskStatus::Canceled
                                         : TaskStatus::Faulted;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) RunCallback(callback);
  // Awaiters are taken after the callbacks have run, so callbacks come before any waiting
  // coroutine resumes.
  auto awaiters = std::move(awaiters_);
  awaiters_.clear();
  return awaiters;
}

void TaskStateBase::CompleteAndResume() noexcept {
  if (IsCompleted() || abandoned_) return;
  // Finish returns the awaiters by value, so the loop does not read the state while coroutines
  // run.
  for (auto& awaiter : Finish()) ResumeChain(awaiter.handle);
}

// Unlike CompleteAndResume, this queues the awaiters on a running chain instead of resuming them
// inside the finishing coroutine.
void TaskStateBase::CompleteFromFinalSuspend() noexcept {
  if (IsCompleted() || abandoned_) return;
  for (auto& awaiter : Finish()) ContinueAfterFinish(awaiter.handle);
}

void TaskStateBase::Abandon() noexcept {
  if (IsCompleted() || abandoned_) return;
  // Set first, so that calls made back into this state while callbacks and frames are destroyed
  // find it closed.
  abandoned_ = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  auto awaiters = std::move(awaiters_);
  awaiters_.clear();
  callbacks.clear();
  for (auto& awaiter : awaiters)
    if (awaiter.owned) DestroyFrame(awaiter.handle);
}

void TaskStateBase::ThrowIfNotSucceeded() const {
  // Abandon leaves status_ alone, so an abandoned task also ends up here.
  if (status_ == TaskStatus::Running) throw std::logic_error("The task has not completed yet");
  if (exception_) std::rethrow_exception(exception_);
}

}  // namespace platform::detail
