// SPDX-License-Identifier: MIT
#include "NetworkStandIn.h"

#include <chrono>
#include <utility>

#include "ScriptedAnswer.h"
#include "platform/Delay.h"
#include "platform/MainThreadQueue.h"
#include "platform/TaskCompletionSource.h"

namespace platform::detail {

// Answers network probes as scripted: each is logged, then its task ends with true through the
// main-thread queue or with false once the time-out has passed.
NetworkStandIn::NetworkStandIn(SdkSettings::Network settings, std::shared_ptr<SdkCallLog> log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

Task<bool> NetworkStandIn::AnswerProbe(double timeoutSeconds) {
  RequireMainThread("Probe");
  const bool answers = ProbeMode() != SdkSettings::Network::Probe::Unanswered;
  log_->Record("network", "Probe", {{"answer", answers ? "answered" : "unanswered"}});
  auto result = std::make_shared<TaskCompletionSource<bool>>();
  if (answers) {
    MainThreadQueue::Instance().Post([result] { result->TrySetResult(true); });
  } else {
    // As a request that gets no answer: it ends unanswered when its time-out has passed.
    const auto ms = std::chrono::milliseconds(static_cast<long long>(timeoutSeconds > 0 ? timeoutSeconds * 1000 : 0));
    // A time-out of 2.5 waits 2500 ms; zero or a negative value waits 0 ms.
    Task<void> wait = Delay(ms, Clock::Real);
    wait.OnCompleted([result](const Task<void>&) { result->TrySetResult(false); });
  }
  return result->GetTask();
}

}  // namespace platform::detail
