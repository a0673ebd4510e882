// SPDX-License-Identifier: MIT
#include "gameplay/AnimatorBehaviours/AttackFinishedAnimatorBehavior.h"

#include "gameplay/Game/Controllers/HostileNPC.h"
#include "platform/GameObject.h"

// Looks up the hostile character once, when the state is entered, and passes it with a progress
// value to one event shared by all instances. OnStateEnter has to run first: the other two hooks
// use the stored reference and raise nothing when it gives null.
platform::Event<Game::Controllers::HostileNPC&, float>& AttackFinishedAnimatorBehavior::OnAttackAnimationProgressed() {
  static platform::Event<Game::Controllers::HostileNPC&, float> event;
  return event;
}

void AttackFinishedAnimatorBehavior::OnStateEnter(platform::Animator& animator,
                                                  const platform::AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
  hostileNpc = animator.GetComponent<Game::Controllers::HostileNPC>();
  if (auto* npc = hostileNpc.Get()) OnAttackAnimationProgressed()(*npc, 0.f);
}

void AttackFinishedAnimatorBehavior::OnStateUpdate(platform::Animator& /*animator*/,
                                                   const platform::AnimatorStateInfo& state, int /*layerIndex*/) {
  if (auto* npc = hostileNpc.Get()) OnAttackAnimationProgressed()(*npc, state.normalizedTime);
}

void AttackFinishedAnimatorBehavior::OnStateExit(platform::Animator& /*animator*/,
                                                 const platform::AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
  if (auto* npc = hostileNpc.Get()) OnAttackAnimationProgressed()(*npc, 1.f);
  // Cleared after the event, not before, because the call above still needs the character.
  hostileNpc = nullptr;
}
