// SPDX-License-Identifier: MIT
#include "ReviewStandIn.h"

#include <exception>

#include "ScriptedAnswer.h"
#include "platform/SdkError.h"

namespace platform::detail {

// Plays the store's review flow: a request hands out a numbered ticket, and a launch accepts only
// numbers already handed out. Both answer after the same scripted time, and tasks that get no
// answer are held in the two lists.
ReviewStandIn::ReviewStandIn(SdkSettings::Review settings, std::shared_ptr<SdkCallLog> log)
    : settings_(settings), log_(std::move(log)) {}

Task<ReviewInfo> ReviewStandIn::RequestReviewFlowAsync() {
  RequireMainThread("RequestReviewFlowAsync");
  log_->Record("review", "RequestReviewFlowAsync");
  TaskCompletionSource<ReviewInfo> completion;
  auto task = completion.GetTask();
  if (settings_.answerAfterMs < 0) {
    unansweredRequests_.push_back(completion);
    return task;
  }
  AnswerAfter(settings_.answerAfterMs, [completion, fail = settings_.fail, ticket = nextTicket_++]() mutable {
    if (fail)
      completion.TrySetException(std::make_exception_ptr(SdkError("The review flow could not be requested")));
    else
      completion.TrySetResult(ReviewInfo{ticket});
  });
  return task;
}

Task<void> ReviewStandIn::LaunchReviewFlowAsync(const ReviewInfo& info) {
  RequireMainThread("LaunchReviewFlowAsync");
  log_->Record("review", "LaunchReviewFlowAsync", {{"reviewInfo", info.id}});
  // After two answered requests `nextTicket_` is 3, so 1 and 2 pass and 3 is rejected. A ticket is
  // not used up and may be launched again. This failure comes at once, whatever the scripted time.
  if (!info.IsValid() || info.id >= nextTicket_)
    return FromException(
        std::make_exception_ptr(SdkError("The review flow needs a review info from RequestReviewFlowAsync")));
  TaskCompletionSource<void> completion;
  auto task = completion.GetTask();
  if (settings_.answerAfterMs < 0) {
    unansweredLaunches_.push_back(completion);
    return task;
  }
  AnswerAfter(settings_.answerAfterMs, [completion, fail = settings_.launchFail]() mutable {
    if (fail)
      completion.TrySetException(std::make_exception_ptr(SdkError("The review flow could not be launched")));
    else
      completion.TrySetResult();
  });
  return task;
}

}  // namespace platform::detail
