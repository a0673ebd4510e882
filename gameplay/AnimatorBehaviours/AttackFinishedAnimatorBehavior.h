// SPDX-License-Identifier: MIT
// The state hook on the attack states of the melee characters' animators: it reports the
// attack's progress (the state's normalised time) of the hostile character on the animator's
// object, 0 on entry, each update while the state plays, and 1 on leaving. The event belongs to
// the class: every listener hears every character. Main thread.
#pragma once

#include "platform/Animator.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Game::Controllers {
class HostileNPC;
}  // namespace Game::Controllers

class AttackFinishedAnimatorBehavior : public platform::StateMachineBehaviour {
 public:
  /// The tag under which controller files name this hook.
  static constexpr const char* Tag = "AttackFinishedAnimatorBehavior";

  /// (character, progress): 0 on entry, the normalised time while it plays, 1 on leaving.
  static platform::Event<Game::Controllers::HostileNPC&, float>& OnAttackAnimationProgressed();

  /// The character whose attack plays; set on entry, cleared on leaving.
  platform::Ref<Game::Controllers::HostileNPC> hostileNpc;

  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;
};
