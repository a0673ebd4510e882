// SPDX-License-Identifier: MIT
#include "foundation/RateUs/AndroidNativeRateUsService.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "platform/Delay.h"
#include "platform/Log.h"
#include "platform/Sdk.h"
#include "platform/SdkError.h"

namespace RateUs {

namespace {

/// The store's error of an ended step: its message when the step faulted with SdkError, empty
/// when it succeeded. Any other fault is no store answer and is rethrown.
template <class T>
std::string StoreError(const platform::Task<T>& step) {
  if (!step.IsFaulted()) return {};
  try {
    std::rethrow_exception(step.Exception());
  } catch (const platform::SdkError& error) {
    return error.what();
  }
}

}  // namespace

void AndroidNativeRateUsService::Initialize() { reviewManager = &platform::Sdk::Review(); }

platform::IReviewService& AndroidNativeRateUsService::Client() {
  // A reconfigured SDK replaces its services: the client is asked for again at each flow.
  reviewManager = &platform::Sdk::Review();
  return *reviewManager;
}

platform::Task<bool> AndroidNativeRateUsService::ForceRequestShow() {
  if (flowRunning_) {
    platform::Log::Info("RateUs: a review flow is already under way");
    return platform::FromResult(false);
  }
  return RunFlow();
}

platform::Task<bool> AndroidNativeRateUsService::TryShowNativeDialog() {
  // A second flow while one runs would replace the first one's ticket: it answers false without
  // running the rule, so that the saved level stays as the running flow left it.
  if (flowRunning_) {
    platform::Log::Info("RateUs: a review flow is already under way");
    return platform::FromResult(false);
  }
  if (!RateUsAllowed()) return platform::FromResult(false);
  return RunFlow();
}

platform::Task<bool> AndroidNativeRateUsService::RunFlow() {
  flowRunning_ = true;
  struct EndOfFlow {
    bool& running;
    ~EndOfFlow() { running = false; }
  } endOfFlow{flowRunning_};
  co_return co_await LaunchReview();
}

platform::Task<bool> AndroidNativeRateUsService::Request() {
  platform::Task<platform::ReviewInfo> operation = Client().RequestReviewFlowAsync();
  while (!operation.IsCompleted()) co_await platform::NextFrame();
  const std::string error = StoreError(operation);
  if (!error.empty()) {
    Log(fmt::format("Rate-Us requestFlowOperation error {0}", error));
    co_return false;
  }
  playReviewInfo = operation.Result();
  co_return true;
}

platform::Task<bool> AndroidNativeRateUsService::LaunchReview() {
  if (!co_await Request()) co_return false;
  platform::Task<void> operation = Client().LaunchReviewFlowAsync(*playReviewInfo);
  while (!operation.IsCompleted()) co_await platform::NextFrame();
  playReviewInfo.reset();
  co_return StoreError(operation).empty();
}

void AndroidNativeRateUsService::Log(std::string_view /*message*/) {}

}  // namespace RateUs
