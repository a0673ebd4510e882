// SPDX-License-Identifier: MIT
// The hitboxes' settings asset ("Resources/Settings/HitboxSettings.json"): how long a hitbox
// ignores further hits after it accepted one. Read-only for the game.
#pragma once

#include <string_view>

#include "platform/TypeOf.h"

namespace Game::Settings {

class HitboxSettings {
 public:
  static constexpr std::string_view MenuName = "Game/Settings/HitboxSettings";
  /// For Resources::Load and FromResource.
  static constexpr std::string_view ResourcePath = "Settings/HitboxSettings";
  /// The same asset as a path under the assets folder (AssetRef).
  static constexpr std::string_view AssetPath = "Resources/Settings/HitboxSettings.json";
  static constexpr float DefaultDelayAfterHit = 0.2f;

  /// Seconds of game time a hitbox stays deaf after an accepted hit.
  float DelayAfterHit() const { return delayAfterHit_; }
  /// A negative or non-finite value is refused with an error in the log; the old value stays.
  void SetDelayAfterHit(float seconds);

  static void Describe(platform::ClassBuilder<HitboxSettings>& c);

 private:
  float delayAfterHit_ = DefaultDelayAfterHit;
};

}  // namespace Game::Settings
