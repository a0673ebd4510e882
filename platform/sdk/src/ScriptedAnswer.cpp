// SPDX-License-Identifier: MIT
#include "ScriptedAnswer.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/Delay.h"
#include "platform/MainThread.h"

namespace platform::detail {

void AnswerAfter(int afterMs, std::function<void()> answer) {
  if (afterMs < 0) return;
  if (afterMs == 0) {
    answer();  // "at once": within the call, as a service with the answer cached would
    return;
  }
  Task<void> wait = Delay(std::chrono::milliseconds(afterMs), Clock::Real);
  wait.OnCompleted([answer = std::move(answer)](const Task<void>& ended) {
    if (ended.IsCompletedSuccessfully()) answer();
  });
}

void RequireMainThread(std::string_view call) {
  if (!IsMainThread()) throw std::logic_error(std::string(call) + " is called from the main thread");
}

}  // namespace platform::detail
