// SPDX-License-Identifier: MIT
// The review prompt over the store's review client (platform::Sdk::Review()): when the level
// rule says yes it requests a review flow, then launches it with the ticket, looking once per
// frame whether each step is done. The answer is true when the launch ended without an error; a
// store error on either step ends the flow with false, nothing retried. One flow at a time: a
// call while one is under way answers false at once and leaves the saved level alone.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/RateUs/RateUsService.h"
#include "platform/IInitializable.h"
#include "platform/IReviewService.h"
#include "platform/ReviewInfo.h"

namespace RateUs {

class AndroidNativeRateUsService : public RateUsService, public platform::IInitializable {
 public:
  using RateUsService::RateUsService;

  /// Takes the store's review client.
  void Initialize() override;
  /// The flow without the rule (the saved level untouched).
  platform::Task<bool> ForceRequestShow() override;
  /// The rule, then the flow when it says yes.
  platform::Task<bool> TryShowNativeDialog() override;

  /// A review flow is under way.
  bool IsFlowRunning() const { return flowRunning_; }

 private:
  platform::Task<bool> Request();
  platform::Task<bool> LaunchReview();
  /// The flow, marked as under way from its start to its end however it ends.
  platform::Task<bool> RunFlow();
  platform::IReviewService& Client();
  /// The service's own diagnostics; they print nothing.
  void Log(std::string_view message);

  platform::IReviewService* reviewManager = nullptr;
  /// The ticket of the last successful request, until its launch ends.
  std::optional<platform::ReviewInfo> playReviewInfo;
  bool flowRunning_ = false;
};

}  // namespace RateUs
