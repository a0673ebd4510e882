// SPDX-License-Identifier: MIT
// The decision logic shared by every melee character of a level: each active character calls
// ProcessNpcBehaviour with itself once per frame. It makes the character idle, run at the player,
// attack within reach, step back after a hit without swipe and die when it loses the ground; it
// registers the character with slow motion when it comes close; and it turns the attack
// animation's progress (reported by the animator's state hooks) into the player's death. The
// per-character state lives in the character's NpcBehaviourData. A single service of the level
// context; main thread only.
#pragma once

#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/Game/Settings/NpcBehaviourSettings.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/SignalBus.h"

namespace Game::Controllers {

class HostileNPC;
class PlayerController;
class TimeScaleController;

class HostileNpcBehaviour : public platform::IInitializable, public platform::IDisposable {
 public:
  /// A started hit reaction that has not entered its animation state within the reaction's own
  /// length plus this margin (game-time seconds) is given up, so that a controller that never
  /// enters it cannot freeze the character.
  static constexpr float kHitReactionStartMargin = 0.5f;
  /// The wait allowed when the character's controller has no state with the hit-reaction hook.
  static constexpr float kHitReactionStartTimeout = 1.5f;
  /// The ground ray starts this far above the feet (and is as much longer), so that a floor whose
  /// surface the feet touch or sink into a little is still found.
  static constexpr float kSurfaceRayLift = 0.1f;

  // Animator parameter ids, computed once from their names.
  static int IsRunning();
  static int PerformAttack();
  static int AttackActionType();
  /// The hit-reaction trigger, spelled "PreformHitReaction" in the controllers.
  static int PerformHitReaction();

  /// `timeScaleController` may be null (a level without a camera has no slow motion).
  using InjectCtor = platform::Ctor<PlayerController&, TimeScaleController*, const Settings::NpcBehaviourSettings&,
                                    platform::SignalBus&>;
  HostileNpcBehaviour(PlayerController& player, TimeScaleController* timeScaleController,
                      const Settings::NpcBehaviourSettings& settings, platform::SignalBus& signalBus);
  ~HostileNpcBehaviour() override;
  HostileNpcBehaviour(const HostileNpcBehaviour&) = delete;
  HostileNpcBehaviour& operator=(const HostileNpcBehaviour&) = delete;

  /// Listens to the animator state hooks of every character.
  void Initialize() override;
  /// Stops listening.
  void Dispose() override;

  /// One behaviour step of an initialized, living character.
  void ProcessNpcBehaviour(HostileNPC& npc);

  /// The attack state's progress (normalised time): re-arms the blow before the damage point,
  /// lands it once at or after it (PlayerDeathSignal) unless a hit reaction stands in the way,
  /// and ends the attack at 1. A dead character deals no blow.
  void ProcessOnAttackAnimationProgressed(HostileNPC& npc, float progress);
  void ProcessOnHitReactionAnimationStart(HostileNPC& npc);
  void ProcessOnHitReactionAnimationEnd(HostileNPC& npc);

  /// Faces the player and runs at it (the run animation and the dust on).
  void MoveNpcToPlayer(HostileNPC& npc);
  /// Faces the player and backs away from it.
  void MoveNpcBack(HostileNPC& npc);
  /// Whether there is ground within maxDistanceToSurface below the character's feet. Characters
  /// (the "NPC" layer) are not ground: the ray passes through the character's own body.
  bool CheckSurface(HostileNPC& npc);
  /// Registers the character with slow motion once it is within its slow-motion distance.
  void CheckIsNpcInSlowArea(HostileNPC& npc);
  /// Game-time seconds the character's hit reaction may take to start: the longest state
  /// carrying the hit-reaction hook plus the margin, or kHitReactionStartTimeout without one.
  static float HitReactionStartTimeout(const HostileNPC& npc);
  /// Takes the character out of slow motion.
  void KillNpcBehaviour(HostileNPC& npc);

  /// The slow-motion service, or null; the characters remove themselves through it at death.
  TimeScaleController* GetTimeScaleController() const { return timeScaleController_; }
  const PlayerController& Player() const { return player_; }

 private:
  void Attack(HostileNPC& npc);
  /// Turns the character along `direction` (nothing for a zero direction).
  static void Face(HostileNPC& npc, const glm::vec3& direction);
  static bool Move(HostileNPC& npc, const glm::vec3& velocity);

  PlayerController& player_;
  TimeScaleController* timeScaleController_;
  const Settings::NpcBehaviourSettings& settings_;
  platform::SignalBus& signalBus_;
  std::uint32_t groundMask_;
  std::mt19937 random_{0x5eedu};
  std::vector<platform::ScopedSubscription> hookSubscriptions_;
};

}  // namespace Game::Controllers
