// SPDX-License-Identifier: MIT
#include "platform/WhenAll.h"

#include <stdexcept>

namespace platform::detail {
namespace {

// Shared by the callbacks on every task; when the last of them is gone without all tasks having
// ended (an abandoned task), `done` is dropped and with it the combined task's producer.
struct AllOf {
  TaskStates states;
  std::size_t remaining = 0;
  std::function<void(std::exception_ptr)> done;

  void OneEnded() {
    if (--remaining != 0) return;
    std::exception_ptr canceled;
    for (const auto& state : states) {
      if (state->Status() == TaskStatus::Faulted) return Finish(state->Exception());
      if (state->Status() == TaskStatus::Canceled && !canceled) canceled = state->Exception();
    }
    Finish(canceled);
  }
  void Finish(std::exception_ptr failure) {
    auto callback = std::move(done);
    states.clear();
    callback(std::move(failure));
  }
};

}  // namespace

void WhenAllThen(TaskStates states, std::function<void(std::exception_ptr)> done) {
  if (states.empty()) {
    done(nullptr);
    return;
  }
  auto all = std::make_shared<AllOf>();
  all->remaining = states.size();
  all->states = states;
  all->done = std::move(done);
  for (const auto& state : states) state->AddCallback([all] { all->OneEnded(); });
}

Task<void> WhenAllStates(TaskStates states) {
  auto producer = std::make_shared<TaskProducer<void>>();
  auto result = TaskAccess::Make<void>(producer->State());
  WhenAllThen(std::move(states), [producer](std::exception_ptr failure) {
    if (failure)
      producer->SetException(std::move(failure));
    else
      producer->SetResult();
  });
  return result;
}

Task<std::size_t> WhenAnyStates(TaskStates states) {
  if (states.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  auto producer = std::make_shared<TaskProducer<std::size_t>>();
  auto result = TaskAccess::Make<std::size_t>(producer->State());
  for (std::size_t i = 0; i < states.size(); ++i)
    states[i]->AddCallback([producer, i] { producer->SetResult(i); });  // later ones find it ended
  return result;
}

}  // namespace platform::detail
