// SPDX-License-Identifier: MIT
// Waiting on the frame clocks and for the next frame.
//
// A delay ends on the main thread in the first frame whose clock has reached its due time
// (start time + duration). Due delays are checked once per frame, at the end of the Update
// phase (an Update hook that runs after all others), just before the main-thread queue drains,
// so they resume in the same part of the frame as every other task continuation. The frame
// clocks add up float frame lengths, so a due time counts as reached within a microsecond.
// Example: Delay(200ms) started before the first frame, at 60 frames per second, resumes in
// frame 12 (12 × 1/60 s reaches 0.2 s); started during frame 1 it resumes in frame 13.
//
// Destroying the engine abandons every pending delay (see detail/TaskState.h): nothing resumes.
#pragma once

#include <chrono>
#include <cstddef>
#include <utility>

#include "platform/CancellationToken.h"
#include "platform/Clock.h"
#include "platform/Task.h"

namespace platform {

/// A task that ends `seconds` from now on `clock`; at once for zero or less. Cancelled through
/// `token` it ends Canceled (co_await throws OperationCanceledException), at once if the token
/// already is. An infinite duration waits for cancellation. Main thread, with an Engine.
Task<void> DelaySeconds(double seconds, CancellationToken token = {}, Clock clock = Clock::Game);

template <class Rep, class Period>
Task<void> Delay(std::chrono::duration<Rep, Period> duration, CancellationToken token = {}, Clock clock = Clock::Game) {
  return DelaySeconds(std::chrono::duration<double>(duration).count(), std::move(token), clock);
}

template <class Rep, class Period>
Task<void> Delay(std::chrono::duration<Rep, Period> duration, Clock clock) {
  return DelaySeconds(std::chrono::duration<double>(duration).count(), {}, clock);
}

/// A task that ends at the main-thread queue's drain in the next frame (the frame after the one
/// that is running, or after the last one stepped when called between frames). Main thread.
Task<void> NextFrame();

/// The number of delays waiting now (both clocks).
std::size_t PendingDelayCount();

}  // namespace platform
