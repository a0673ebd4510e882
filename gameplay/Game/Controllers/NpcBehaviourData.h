// SPDX-License-Identifier: MIT
// The behaviour state of one melee character, kept inside the character and authored with it:
// how long it idles after activation and where in its attack the blow lands, and the flags the
// shared behaviour and the animator's state hooks pass between frames (running, attacking, the
// blow dealt, a hit reaction asked for, started and playing).
#pragma once

#include "platform/TypeOf.h"

namespace Game::Controllers {

struct NpcBehaviourData {
  /// Game-time seconds the character stands still after activation.
  float idleDurationOnActivation = 0.f;
  /// The run animation is on.
  bool isMoving = false;
  /// An attack animation is running.
  bool isAttacking = false;
  /// A shooter may fire.
  bool isAllowedToShoot = true;
  /// The current attack may still deal its blow.
  bool canAttack = true;
  /// The current attack has dealt its blow.
  bool hasDealtDamage = false;
  /// Normalised attack-animation time at which the blow lands.
  float meleeAttackDamagePoint = 0.35f;
  /// A hit without swipe asked for a hit reaction.
  bool startHitReaction = false;
  /// The hit-reaction animation state is playing.
  bool isHitReaction = false;
  /// A hit reaction was started and has not ended.
  bool ignoreAttack = false;

  /// Run time only (not authored): game-time seconds the started hit reaction has waited for its
  /// animation state to be entered.
  float hitReactionWaitTime = 0.f;

  static void Describe(platform::ClassBuilder<NpcBehaviourData>& c) {
    c.Name("Game.Controllers.NpcBehaviourData", "Game");
    c.Field("idleDurationOnActivation", &NpcBehaviourData::idleDurationOnActivation);
    c.Field("isMoving", &NpcBehaviourData::isMoving);
    c.Field("isAttacking", &NpcBehaviourData::isAttacking);
    c.Field("isAllowedToShoot", &NpcBehaviourData::isAllowedToShoot);
    c.Field("canAttack", &NpcBehaviourData::canAttack);
    c.Field("hasDealtDamage", &NpcBehaviourData::hasDealtDamage);
    c.Field("meleeAttackDamagePoint", &NpcBehaviourData::meleeAttackDamagePoint);
    c.Field("startHitReaction", &NpcBehaviourData::startHitReaction);
    c.Field("isHitReaction", &NpcBehaviourData::isHitReaction);
    c.Field("ignoreAttack", &NpcBehaviourData::ignoreAttack);
  }
};

}  // namespace Game::Controllers
