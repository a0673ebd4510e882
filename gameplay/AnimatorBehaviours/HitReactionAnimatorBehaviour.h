// SPDX-License-Identifier: MIT
// The state hook on the hit-reaction state of the melee characters' animators: it reports when
// the hostile character on the animator's object starts and ends its hit reaction. The events
// belong to the class: every listener hears every character. Main thread.
#pragma once

#include "platform/Animator.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Game::Controllers {
class HostileNPC;
}  // namespace Game::Controllers

namespace AnimatorBehaviours {

class HitReactionAnimatorBehaviour : public platform::StateMachineBehaviour {
 public:
  /// The tag under which controller files name this hook.
  static constexpr const char* Tag = "AnimatorBehaviours.HitReactionAnimatorBehaviour";

  /// The hit-reaction state was entered.
  static platform::Event<Game::Controllers::HostileNPC&>& OnAnimationStart();
  /// The hit-reaction state was left.
  static platform::Event<Game::Controllers::HostileNPC&>& OnAnimationEnd();

  /// The character found on entry (kept after leaving).
  platform::Ref<Game::Controllers::HostileNPC> hostileNpc;

  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace AnimatorBehaviours
