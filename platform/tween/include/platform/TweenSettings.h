// SPDX-License-Identifier: MIT
// The small choices a tween is made with, and the runner-wide defaults new tweens copy.
#pragma once

#include "platform/Clock.h"
#include "platform/Ease.h"

namespace platform {

/// How a looping tween starts each loop after the first.
enum class LoopType {
  Restart,      ///< from the start value again
  Yoyo,         ///< back and forth: every second loop plays backwards
  Incremental,  ///< each loop continues from where the last one ended (sequences restart)
};

/// Which part of the frame advances a tween.
enum class UpdateType {
  Normal,  ///< the engine's Tweens phase, by the frame's delta of the tween's clock
  Fixed,   ///< each fixed step, by FixedDeltaTime (fixed steps follow game time, so the clock choice does not apply)
};

/// How an Euler-angle rotation tween reaches its end angles.
enum class RotateMode {
  Fast,           ///< each angle takes the shorter way round (at most 180 degrees)
  FastBeyond360,  ///< each angle goes straight to the given value, whole turns included
};

/// What a new tween starts with unless it says otherwise. Changing them affects tweens made later.
struct TweenDefaults {
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  /// The clock new tweens run on.
  Clock clock = Clock::Game;
  /// A completed tween is killed at once (its handle then reads inactive).
  bool autoKill = true;
};

}  // namespace platform
