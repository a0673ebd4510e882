// SPDX-License-Identifier: MIT
// Fire-and-forget: let a task run on with nobody waiting for it, without losing its failure.
// A forgotten task that faults writes its exception's message to the log as an error; one that
// is cancelled ends quietly.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Task.h"

namespace platform {

namespace detail {
void LogTaskFailure(const std::exception_ptr& e) noexcept;
void ForgetState(const std::shared_ptr<TaskStateBase>& state);
}  // namespace detail

template <class T>
void Forget(const Task<T>& task) {
  detail::ForgetState(detail::TaskAccess::State(task));
}

/// Calls `function(args...)`, which returns a Task, and forgets the task. The callable (a
/// lambda and its captures) is kept alive until the task ends, so a coroutine lambda may use
/// its captures after it first suspends. An exception thrown by the call itself is logged too.
template <class F, class... A>
void RunAndForget(F&& function, A&&... args) {
  auto callable = std::make_shared<std::decay_t<F>>(std::forward<F>(function));
  try {
    auto task = std::invoke(*callable, std::forward<A>(args)...);
    task.OnCompleted([callable] {});
    Forget(task);
  } catch (...) {
    detail::LogTaskFailure(std::current_exception());
  }
}

}  // namespace platform
