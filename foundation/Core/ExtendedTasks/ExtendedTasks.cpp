// SPDX-License-Identifier: MIT
#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"

namespace Core::ExtendedTasks {

// Turns the operation's completed event into a task; the handler keeps its own copy of the
// completion source, which the local one does not outlive.
platform::Task<void> ExtendedTasks::GetAwaiter(platform::AsyncOperation& operation) {
  platform::TaskCompletionSource<> completed;
  auto task = completed.GetTask();
  operation.AddCompleted([completed](platform::AsyncOperation&) mutable { completed.TrySetResult(); });
  return task;
}

}  // namespace Core::ExtendedTasks
