// SPDX-License-Identifier: MIT
// The melee characters' behaviour settings asset ("Resources/Settings/NpcBehaviourSettings.json"):
// within what distance of the player a character stops running and attacks, and how far below
// its feet it must find ground not to fall to its death. Read-only for the game.
#pragma once

#include <string_view>

#include "platform/TypeOf.h"

namespace Game::Settings {

class NpcBehaviourSettings {
 public:
  static constexpr std::string_view MenuName = "Game/Settings/NpcBehaviourSettings";
  /// For Resources::Load and FromResource.
  static constexpr std::string_view ResourcePath = "Settings/NpcBehaviourSettings";
  static constexpr float DefaultMeleeAttackApproachDistance = 2.f;
  static constexpr float DefaultMaxDistanceToSurface = 20.f;

  /// World units: a character this close to the player (or closer) attacks.
  float MeleeAttackApproachDistance() const { return meleeAttackApproachDistance_; }
  /// A negative or non-finite distance is refused with an error in the log; the old value stays.
  void SetMeleeAttackApproachDistance(float distance);
  /// World units below the character's feet within which ground must be found.
  float MaxDistanceToSurface() const { return maxDistanceToSurface_; }
  /// A distance that is not above zero, or not finite, is refused with an error in the log.
  void SetMaxDistanceToSurface(float distance);

  static void Describe(platform::ClassBuilder<NpcBehaviourSettings>& c);

 private:
  float meleeAttackApproachDistance_ = DefaultMeleeAttackApproachDistance;
  float maxDistanceToSurface_ = DefaultMaxDistanceToSurface;
};

}  // namespace Game::Settings
