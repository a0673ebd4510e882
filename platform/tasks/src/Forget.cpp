// SPDX-License-Identifier: MIT
#include "platform/Forget.h"

#include "platform/Log.h"

namespace platform::detail {

void LogTaskFailure(const std::exception_ptr& e) noexcept {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Exception(ex);
  } catch (...) {
    Log::Error("Unknown exception in a task");
  }
}

void ForgetState(const std::shared_ptr<TaskStateBase>& state) {
  // The callback lives in the state, so the state is alive whenever it runs.
  TaskStateBase* raw = state.get();
  state->AddCallback([raw] {
    if (raw->Status() == TaskStatus::Faulted) LogTaskFailure(raw->Exception());
  });
}

}  // namespace platform::detail
