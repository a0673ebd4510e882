// SPDX-License-Identifier: MIT
#include "gameplay/Game/Settings/HitboxSettings.h"

#include <cmath>

#include "platform/Log.h"

namespace Game::Settings {

// Checks and stores the delay after a hit, and describes it to the platform as a property that is
// written through the same check.
void HitboxSettings::SetDelayAfterHit(float seconds) {
  // NaN compares false with 0, so the sign test alone would let it in.
  if (!std::isfinite(seconds) || seconds < 0.f) {
    platform::Log::Error("HitboxSettings: delayAfterHit {} is refused (seconds, 0 or more); {} is kept", seconds,
                         delayAfterHit_);
    return;
  }
  delayAfterHit_ = seconds;
}

void HitboxSettings::Describe(platform::ClassBuilder<HitboxSettings>& c) {
  c.Name("Game.Settings.HitboxSettings", "Game");
  c.Property("delayAfterHit", &HitboxSettings::DelayAfterHit, &HitboxSettings::SetDelayAfterHit);
}

}  // namespace Game::Settings
