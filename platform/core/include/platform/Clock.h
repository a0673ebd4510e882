// SPDX-License-Identifier: MIT
// The two clocks of the frame loop, by name. Everything that runs on time (tweens, delays and
// delayed calls, particle systems, sounds) says which one it follows.
#pragma once

namespace platform {

enum class Clock {
  /// Game time: follows Time::TimeScale, stands still at time scale 0.
  Game,
  /// Real (unscaled) time: runs on whatever the time scale, also while the game is paused.
  Real,
};

}  // namespace platform
