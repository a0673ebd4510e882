// SPDX-License-Identifier: MIT
// Combinators over running tasks. The tasks stay with the caller (they are observed, not
// taken), so their results can still be read one by one afterwards.
//
// WhenAll ends when every task has ended: Faulted with the exception of the first faulted task
// in argument order, else Canceled if any was cancelled, else with every result (a vector, in
// order, for a vector of Task<T>; nothing for the variadic form). WhenAny ends as soon as one
// task has ended, with that task's index. Main thread.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Task.h"

namespace platform {

namespace detail {
using TaskStates = std::vector<std::shared_ptr<TaskStateBase>>;
/// Calls `done` once all states have ended, with the failure WhenAll reports (null on success).
void WhenAllThen(TaskStates states, std::function<void(std::exception_ptr)> done);
Task<void> WhenAllStates(TaskStates states);
Task<std::size_t> WhenAnyStates(TaskStates states);

template <class T>
TaskStates StatesOf(const std::vector<Task<T>>& tasks) {
  TaskStates states;
  states.reserve(tasks.size());
  for (const auto& task : tasks) states.push_back(TaskAccess::State(task));
  return states;
}
}  // namespace detail

template <class... Ts>
Task<void> WhenAll(const Task<Ts>&... tasks) {
  return detail::WhenAllStates(detail::TaskStates{detail::TaskAccess::State(tasks)...});
}

/// For Task<T> with T other than void the results are copied out in order.
template <class T>
std::conditional_t<std::is_void_v<T>, Task<void>, Task<std::vector<T>>> WhenAll(const std::vector<Task<T>>& tasks) {
  if constexpr (std::is_void_v<T>) {
    return detail::WhenAllStates(detail::StatesOf(tasks));
  } else {
    std::vector<std::shared_ptr<detail::TaskState<T>>> typed;
    typed.reserve(tasks.size());
    for (const auto& task : tasks) typed.push_back(detail::TaskAccess::State(task));
    auto producer = std::make_shared<detail::TaskProducer<std::vector<T>>>();
    auto result = detail::TaskAccess::Make<std::vector<T>>(producer->State());
    detail::WhenAllThen(detail::StatesOf(tasks), [typed = std::move(typed), producer](std::exception_ptr failure) {
      if (failure) {
        producer->SetException(std::move(failure));
        return;
      }
      std::vector<T> values;
      values.reserve(typed.size());
      for (const auto& state : typed) values.push_back(state->Value());
      producer->SetResult(std::move(values));
    });
    return result;
  }
}

/// Throws std::invalid_argument for no tasks.
template <class... Ts>
Task<std::size_t> WhenAny(const Task<Ts>&... tasks) {
  return detail::WhenAnyStates(detail::TaskStates{detail::TaskAccess::State(tasks)...});
}

template <class T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks) {
  return detail::WhenAnyStates(detail::StatesOf(tasks));
}

}  // namespace platform
