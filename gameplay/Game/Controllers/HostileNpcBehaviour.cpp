// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/HostileNpcBehaviour.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/Signals/NpcHitReactionSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "gameplay/AnimatorBehaviours/AttackFinishedAnimatorBehavior.h"
#include "gameplay/AnimatorBehaviours/HitReactionAnimatorBehaviour.h"
#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Controllers/TimeScaleController.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/CharacterController.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/RaycastHit.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Game::Controllers {

// Decides once per frame what a living, activated character does: idle, react to a push, fall to
// its death, run at the player or attack. One instance can serve many characters, because the
// progress of each is kept in its own NpcBehaviourData. ProcessNpcBehaviour sets animator
// parameters, and the animation events subscribed in Initialize write flags back that later frames
// read. Those events also deal the damage and end an attack, so Initialize has to run before
// characters are processed.
int HostileNpcBehaviour::IsRunning() {
  static const int id = platform::Animator::StringToHash("IsRunning");
  return id;
}

int HostileNpcBehaviour::PerformAttack() {
  // The name is hashed on the first call and the static keeps the id for all later ones.
  static const int id = platform::Animator::StringToHash("PerformAttack");
  return id;
}

int HostileNpcBehaviour::AttackActionType() {
  static const int id = platform::Animator::StringToHash("AttackActionType");
  return id;
}

int HostileNpcBehaviour::PerformHitReaction() {
  static const int id = platform::Animator::StringToHash("PreformHitReaction");
  return id;
}

// The player, settings and bus are kept for later calls and must stay valid that long. The ground
// mask leaves out the NPC layer, so the ray of CheckSurface does not take a character on that
// layer for the floor.
HostileNpcBehaviour::HostileNpcBehaviour(PlayerController& player, TimeScaleController* timeScaleController,
                                         const Settings::NpcBehaviourSettings& settings, platform::SignalBus& signalBus)
    : player_(player),
      timeScaleController_(timeScaleController),
      settings_(settings),
      signalBus_(signalBus),
      groundMask_(platform::Physics::kDefaultRaycastLayers & ~platform::LayerMask::GetMask("NPC")) {}

HostileNpcBehaviour::~HostileNpcBehaviour() = default;

void HostileNpcBehaviour::Initialize() {
  // Clearing first keeps a repeated Initialize from handling each event twice. The handlers
  // capture this, so Dispose has to release them while the object still exists.
  hookSubscriptions_.clear();
  hookSubscriptions_.push_back(AttackFinishedAnimatorBehavior::OnAttackAnimationProgressed().SubscribeScoped(
      [this](HostileNPC& npc, float progress) { ProcessOnAttackAnimationProgressed(npc, progress); }));
  hookSubscriptions_.push_back(AnimatorBehaviours::HitReactionAnimatorBehaviour::OnAnimationStart().SubscribeScoped(
      [this](HostileNPC& npc) { ProcessOnHitReactionAnimationStart(npc); }));
  hookSubscriptions_.push_back(AnimatorBehaviours::HitReactionAnimatorBehaviour::OnAnimationEnd().SubscribeScoped(
      [this](HostileNPC& npc) { ProcessOnHitReactionAnimationEnd(npc); }));
}

void HostileNpcBehaviour::Dispose() { hookSubscriptions_.clear(); }

void HostileNpcBehaviour::ProcessNpcBehaviour(HostileNPC& npc) {
  NpcBehaviourData& data = npc.BehaviourData();
  const float dt = platform::Time::DeltaTime();

  // The order of these checks is their priority, and each of the early ones ends the frame. An
  // idle time of 0.5 with frames of 0.2 s runs 0.3, 0.1, -0.1, so the character acts in the fourth
  // frame. A push received meanwhile stays flagged until then.
  if (data.idleDurationOnActivation > 0.f) {
    data.idleDurationOnActivation -= dt;
    return;
  }
  // Must be tested before ignoreAttack, which is still set while the reaction plays. The other way
  // round, the character would count towards the timeout instead of stepping back. Once far enough
  // it stands until the animation's end event.
  if (data.isHitReaction) {
    if (glm::distance(npc.Position(), npc.StartHitReactionPosition()) < npc.DistanceMoveBack()) MoveNpcBack(npc);
    return;
  }
  if (data.ignoreAttack) {
    // Waiting for the reaction's state; it is given up when that state never comes.
    data.hitReactionWaitTime += dt;
    if (const float timeout = HitReactionStartTimeout(npc); data.hitReactionWaitTime > timeout) {
      platform::Log::Warning("HostileNPC '{}': its hit reaction did not start within {} s; it goes on without it",
                             npc.Name(), timeout);
      data.ignoreAttack = false;
      data.hitReactionWaitTime = 0.f;
    }
    return;
  }
  if (data.startHitReaction) {
    // The push flag is used up here and ignoreAttack takes over until the animation reports its
    // start. Leaving the slow-motion area lets CheckIsNpcInSlowArea register the character again
    // after the reaction, if it is still close.
    if (auto* animator = npc.Animator()) animator->SetTrigger(PerformHitReaction());
    data.ignoreAttack = true;
    data.startHitReaction = false;
    data.hitReactionWaitTime = 0.f;
    signalBus_.Fire(Signals::NpcHitReactionSignal{});
    npc.SetInSlowmoArea(false);
    if (timeScaleController_) timeScaleController_->RemoveSlowMotionElement(npc);
    return;
  }
  if (!CheckSurface(npc)) {
    // No ground within reach counts as a deadly fall. It goes through ProcessHit, so the usual
    // sound and death steps follow, and the return keeps the dead character from moving or
    // attacking.
    npc.ProcessHit(npc.Position(), Weapon::EHitType::Prop, 0.f);
    return;
  }
  if (glm::distance(npc.Position(), player_.Position()) > settings_.MeleeAttackApproachDistance())
    MoveNpcToPlayer(npc);
  else
    Attack(npc);
  CheckIsNpcInSlowArea(npc);
}

void HostileNpcBehaviour::Attack(HostileNPC& npc) {
  NpcBehaviourData& data = npc.BehaviourData();
  platform::Animator* animator = npc.Animator();
  // The running state is switched off only on the change from moving to attacking, not in every
  // frame spent next to the player.
  if (data.isMoving) {
    if (animator) animator->SetBool(IsRunning(), false);
    data.isMoving = false;
    npc.SetActiveDustParticle(false);
  }
  const glm::vec3 position = npc.Position();
  // The target is levelled to the character's own height, so it turns towards the player without
  // tilting.
  const glm::vec3 target(player_.Position().x, position.y, player_.Position().z);
  Face(npc, target - position);
  if (!data.isAttacking && player_.IsAlive() && !data.isHitReaction) {
    data.isAttacking = true;
    data.hasDealtDamage = false;
    // Both bounds are included, so the type is 1 or 2. It is set before the trigger, so that the
    // transition already sees it.
    const int actionType = std::uniform_int_distribution<int>(1, 2)(random_);
    if (animator) {
      animator->SetInteger(AttackActionType(), actionType);
      animator->SetTrigger(PerformAttack());
    }
  }
}

void HostileNpcBehaviour::ProcessOnAttackAnimationProgressed(HostileNPC& npc, float progress) {
  NpcBehaviourData& data = npc.BehaviourData();
  // Progress below the damage point arms the blow, and the first progress at or past it lands it.
  // With a point of 0.5, 0.3 arms, 0.55 kills the player and 0.6 does nothing. An animation first
  // heard of at 0.6 was never armed and does no damage.
  if (progress >= 0.f && progress < data.meleeAttackDamagePoint) data.canAttack = true;
  // A pending or running reaction cancels the blow. hasDealtDamage stays set until Attack begins
  // the next one, so an animation that loops cannot strike twice.
  if (npc.IsAlive() && player_.IsAlive() && data.isAttacking && !data.hasDealtDamage &&
      progress >= data.meleeAttackDamagePoint && data.canAttack && !data.startHitReaction && !data.ignoreAttack) {
    data.canAttack = false;
    data.hasDealtDamage = true;
    signalBus_.Fire(Signals::PlayerDeathSignal{});
  }
  if (progress >= 1.f && data.isAttacking) data.isAttacking = false;
}

void HostileNpcBehaviour::ProcessOnHitReactionAnimationStart(HostileNPC& npc) {
  npc.BehaviourData().isHitReaction = true;
}

void HostileNpcBehaviour::ProcessOnHitReactionAnimationEnd(HostileNPC& npc) {
  NpcBehaviourData& data = npc.BehaviourData();
  // Pushes that arrived during the reaction are dropped here, so they do not start another one
  // straight away.
  data.startHitReaction = false;
  data.ignoreAttack = false;
  data.isHitReaction = false;
  data.hitReactionWaitTime = 0.f;
}

void HostileNpcBehaviour::MoveNpcToPlayer(HostileNPC& npc) {
  NpcBehaviourData& data = npc.BehaviourData();
  if (!data.isMoving) {
    if (auto* animator = npc.Animator()) animator->SetBool(IsRunning(), true);
    npc.SetActiveDustParticle(true);
  }
  Face(npc, player_.Position() - npc.Position());
  // Forward is read after Face has turned the character, so it already points at the player. The
  // speed is passed as a velocity, without multiplying by the frame time.
  Move(npc, npc.GetTransform().Forward() * npc.MoveSpeed());
  data.isMoving = true;
}

void HostileNpcBehaviour::MoveNpcBack(HostileNPC& npc) {
  Face(npc, player_.Position() - npc.Position());
  // The character keeps facing the player while it backs away.
  Move(npc, -npc.GetTransform().Forward() * npc.MoveSpeedBack());
}

bool HostileNpcBehaviour::CheckSurface(HostileNPC& npc) {
  // The ray starts above the feet so that it does not begin inside the floor, and its length grows
  // by the same lift. With a lift of 0.5 and a limit of 2, it is 2.5 long and ends 2 below the
  // feet.
  const glm::vec3 origin = npc.Position() + glm::vec3(0.f, kSurfaceRayLift, 0.f);
  return platform::Physics::Raycast(origin, glm::vec3(0.f, -1.f, 0.f),
                                    settings_.MaxDistanceToSurface() + kSurfaceRayLift, groundMask_);
}

void HostileNpcBehaviour::CheckIsNpcInSlowArea(HostileNPC& npc) {
  // The flag limits this to one registration per approach. Moving out of range does not clear it;
  // a hit reaction, Reset or Kill does.
  if (glm::distance(npc.Position(), player_.Position()) > npc.DistanceToStartSlowmo() || npc.InSlowmoArea()) return;
  npc.SetInSlowmoArea(true);
  if (timeScaleController_) timeScaleController_->AddSlowMotionElement(npc);
}

float HostileNpcBehaviour::HitReactionStartTimeout(const HostileNPC& npc) {
  const platform::Animator* animator = npc.Animator();
  const auto* controller = animator ? animator->Controller().get() : nullptr;
  if (!controller) return kHitReactionStartTimeout;
  // The negative start tells "no such state" from a state of zero length. A state of length 1.2 at
  // speed 1.5 takes 0.8 s, and the margin is added to the longest one. States with no positive
  // speed are skipped, which also avoids dividing by zero.
  float longest = -1.f;
  for (const auto& layer : controller->layers)
    for (const auto& state : layer.states)
      for (const auto& tag : state.behaviours)
        if (tag == AnimatorBehaviours::HitReactionAnimatorBehaviour::Tag && state.speed > 0.f)
          longest = std::max(longest, state.PassLength() / state.speed);
  return longest < 0.f ? kHitReactionStartTimeout : longest + kHitReactionStartMargin;
}

// Only takes the character out of slow motion; its life and its area flag are left as they are.
void HostileNpcBehaviour::KillNpcBehaviour(HostileNPC& npc) {
  if (timeScaleController_) timeScaleController_->RemoveSlowMotionElement(npc);
}

void HostileNpcBehaviour::Face(HostileNPC& npc, const glm::vec3& direction) {
  const float length = glm::length(direction);
  // Written as a negation so that a NaN length is refused along with a zero one, before the
  // division.
  if (!(length > 1e-6f)) return;
  const glm::vec3 forward = direction / length;
  // Straight up or down has no heading of its own: the current one is kept.
  if (std::abs(forward.y) > 0.9999f) return;
  npc.SetRotation(glm::quatLookAtLH(forward, glm::vec3(0.f, 1.f, 0.f)));
}

bool HostileNpcBehaviour::Move(HostileNPC& npc, const glm::vec3& velocity) {
  platform::CharacterController* controller = npc.CharacterController();
  // Without a controller the character stays where it is, although its callers still turn and
  // animate it.
  if (!controller) return false;
  return controller->SimpleMove(velocity);
}

}  // namespace Game::Controllers
