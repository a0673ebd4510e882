// SPDX-License-Identifier: MIT
#include "gameplay/Game/Settings/NpcBehaviourSettings.h"

#include <cmath>

#include "platform/Log.h"

namespace Game::Settings {

// Guards the two melee distances and describes them to the platform as properties, so a value set
// through the description passes the same checks as one set from code. Each setter tests its own
// value only; the two distances are not compared with each other.
void NpcBehaviourSettings::SetMeleeAttackApproachDistance(float distance) {
  if (!std::isfinite(distance) || distance < 0.f) {
    platform::Log::Error(
        "NpcBehaviourSettings: meleeAttackApproachDistance {} is refused (world units, 0 or more); {} is kept",
        distance, meleeAttackApproachDistance_);
    return;
  }
  meleeAttackApproachDistance_ = distance;
}

void NpcBehaviourSettings::SetMaxDistanceToSurface(float distance) {
  // Zero is refused here, though the approach distance accepts it. The finite test is needed as
  // well, because NaN and positive infinity both pass the comparison.
  if (!std::isfinite(distance) || distance <= 0.f) {
    platform::Log::Error("NpcBehaviourSettings: maxDistanceToSurface {} is refused (world units, above 0); {} is kept",
                         distance, maxDistanceToSurface_);
    return;
  }
  maxDistanceToSurface_ = distance;
}

void NpcBehaviourSettings::Describe(platform::ClassBuilder<NpcBehaviourSettings>& c) {
  c.Name("Game.Settings.NpcBehaviourSettings", "Game");
  c.Property("meleeAttackApproachDistance", &NpcBehaviourSettings::MeleeAttackApproachDistance,
             &NpcBehaviourSettings::SetMeleeAttackApproachDistance);
  c.Property("maxDistanceToSurface", &NpcBehaviourSettings::MaxDistanceToSurface,
             &NpcBehaviourSettings::SetMaxDistanceToSurface);
}

}  // namespace Game::Settings
