// SPDX-License-Identifier: MIT
#include "gameplay/AnimatorBehaviours/HitReactionAnimatorBehaviour.h"

#include "gameplay/Game/Controllers/HostileNPC.h"
#include "platform/GameObject.h"

namespace AnimatorBehaviours {

// Turns the entry and exit of a state into two class-wide events that carry the character.
// OnStateExit reports the reference stored by OnStateEnter instead of searching again, so an end
// names the character whose start was reported.
platform::Event<Game::Controllers::HostileNPC&>& HitReactionAnimatorBehaviour::OnAnimationStart() {
  static platform::Event<Game::Controllers::HostileNPC&> event;
  return event;
}

platform::Event<Game::Controllers::HostileNPC&>& HitReactionAnimatorBehaviour::OnAnimationEnd() {
  static platform::Event<Game::Controllers::HostileNPC&> event;
  return event;
}

void HitReactionAnimatorBehaviour::OnStateEnter(platform::Animator& animator,
                                                const platform::AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
  hostileNpc = animator.GetComponent<Game::Controllers::HostileNPC>();
  if (auto* npc = hostileNpc.Get()) OnAnimationStart()(*npc);
}

void HitReactionAnimatorBehaviour::OnStateExit(platform::Animator& /*animator*/,
                                               const platform::AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
  // Nothing is raised when the reference gives null. It is not reset here; the next entry
  // overwrites it.
  if (auto* npc = hostileNpc.Get()) OnAnimationEnd()(*npc);
}

}  // namespace AnimatorBehaviours
