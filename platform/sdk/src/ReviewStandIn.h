// SPDX-License-Identifier: MIT
// The store review stand-in: hands out review tickets and "shows" the flow, as scripted.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "SdkCallLog.h"
#include "platform/IReviewService.h"
#include "platform/SdkSettings.h"
#include "platform/TaskCompletionSource.h"

namespace platform::detail {

class ReviewStandIn final : public IReviewService {
 public:
  ReviewStandIn(SdkSettings::Review settings, std::shared_ptr<SdkCallLog> log);

  Task<ReviewInfo> RequestReviewFlowAsync() override;
  Task<void> LaunchReviewFlowAsync(const ReviewInfo& info) override;

 private:
  SdkSettings::Review settings_;
  std::shared_ptr<SdkCallLog> log_;
  std::uint64_t nextTicket_ = 1;
  std::vector<TaskCompletionSource<ReviewInfo>> unansweredRequests_;
  std::vector<TaskCompletionSource<void>> unansweredLaunches_;
};

}  // namespace platform::detail
