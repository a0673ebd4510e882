// SPDX-License-Identifier: MIT
#include "InstallReferrerStandIn.h"

#include <exception>

#include "ScriptedAnswer.h"
#include "platform/SdkError.h"

namespace platform::detail {

// A request is logged and returns a task that later completes with the scripted referrer or fails
// with an SdkError. A negative answer time leaves the task pending.
InstallReferrerStandIn::InstallReferrerStandIn(SdkSettings::InstallReferrer settings, std::shared_ptr<SdkCallLog> log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

Task<std::string> InstallReferrerStandIn::GetInstallReferrerAsync() {
  RequireMainThread("GetInstallReferrerAsync");
  log_->Record("installReferrer", "GetInstallReferrerAsync");
  TaskCompletionSource<std::string> completion;
  auto task = completion.GetTask();
  if (settings_.answerAfterMs < 0) {
    unanswered_.push_back(completion);
    return task;
  }
  // The outcome is captured by copy, so the answer does not reach back into this object.
  AnswerAfter(settings_.answerAfterMs, [completion, fail = settings_.fail, referrer = settings_.referrer]() mutable {
    if (fail)
      completion.TrySetException(std::make_exception_ptr(SdkError("The install referrer could not be read")));
    else
      completion.TrySetResult(referrer);
  });
  return task;
}

}  // namespace platform::detail
