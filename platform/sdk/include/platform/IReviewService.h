// SPDX-License-Identifier: MIT
// The store's in-app review flow: ask for a review ticket, then launch the flow with it.
// Main thread only (the tasks end on the main thread).
#pragma once

#include "platform/ReviewInfo.h"
#include "platform/Task.h"

namespace platform {

class IReviewService {
 public:
  virtual ~IReviewService() = default;

  /// A ticket for one review flow; faults with SdkError when the store refuses.
  virtual Task<ReviewInfo> RequestReviewFlowAsync() = 0;
  /// Shows the review flow; ends when it is over (the store does not tell whether a review was
  /// left). Faults with SdkError when the flow cannot be shown or `info` is not a valid ticket.
  virtual Task<void> LaunchReviewFlowAsync(const ReviewInfo& info) = 0;
};

}  // namespace platform
