// SPDX-License-Identifier: MIT
// The two clocks of a frame. Game time follows TimeScale; unscaled (real) time does not.
// Values are in seconds. The engine advances them once per Engine::Step.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class Time {
 public:
  /// Game-time length of this frame (inside a fixed step: the fixed step).
  static float DeltaTime();
  /// Real length of this frame, not affected by TimeScale.
  static float UnscaledDeltaTime();
  /// Game time since the engine started.
  static double GameTime();
  /// Real time since the engine started.
  static double UnscaledTime();
  /// This frame's length on `clock`: DeltaTime() for the game clock, UnscaledDeltaTime() for real time.
  static float DeltaTime(Clock clock);
  /// Time since the engine started on `clock`: GameTime() or UnscaledTime().
  static double Now(Clock clock);
  static float TimeScale();
  /// Sets the game clock's speed; negative or non-finite values are refused (kept as they were).
  static void SetTimeScale(float scale);
  /// Game-time length of one fixed (physics) step.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  /// Frames stepped so far; the first Step is frame 1.
  static std::int64_t FrameCount();
  /// True while fixed updates run.
  static bool InFixedTimeStep();

 private:
  friend class Engine;
  struct State {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State& S();
};

}  // namespace platform
