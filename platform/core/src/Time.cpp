// SPDX-License-Identifier: MIT
#include "platform/Time.h"

#include <cmath>

#include "platform/Log.h"

namespace platform {

// Keeps the clock values in one function-local state, which the getters read and the two setters
// change only after checking the new value. A refused value is logged and the old one stays.
Time::State& Time::S() {
  static State state;
  return state;
}

// Inside a fixed step this is the fixed step length, so the same movement code works in both
// loops; DeltaTime(Clock::Game) follows it, the unscaled clock does not.
float Time::DeltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::UnscaledDeltaTime() { return S().unscaledDeltaTime; }
double Time::GameTime() { return S().gameTime; }
double Time::UnscaledTime() { return S().unscaledTime; }
float Time::DeltaTime(Clock clock) { return clock == Clock::Game ? DeltaTime() : UnscaledDeltaTime(); }
double Time::Now(Clock clock) { return clock == Clock::Game ? GameTime() : UnscaledTime(); }
float Time::TimeScale() { return S().timeScale; }
float Time::FixedDeltaTime() { return S().fixedDeltaTime; }
std::int64_t Time::FrameCount() { return S().frameCount; }
bool Time::InFixedTimeStep() { return S().inFixedStep; }

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.f) {
    Log::Warning("Time scale {} refused; it stays {}", scale, S().timeScale);
    return;
  }
  S().timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
  // Zero is refused here, though a time scale of 0 is accepted.
  if (!std::isfinite(step) || step <= 0.f) {
    Log::Warning("Fixed time step {} refused; it stays {}", step, S().fixedDeltaTime);
    return;
  }
  S().fixedDeltaTime = step;
}

}  // namespace platform
