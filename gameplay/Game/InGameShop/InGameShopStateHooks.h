// SPDX-License-Identifier: MIT
// The hooks on the in-game shop stand's animator states. The open hook sits on the opening
// state and asks the stand to show the shop window once per entry, when the state is half
// played; the close hook sits on the closing state and reports the stand done when the state is
// left. The stand points them at itself when its scene starts.
#pragma once

#include "platform/Animator.h"
#include "platform/Object.h"

namespace Game::InGameShop {

class InGameShopController;

class InGameShopOpenStateHook : public platform::StateMachineBehaviour {
 public:
  static constexpr const char* Tag = "Game.InGameShop.InGameShopOpenStateHook";

  void SetController(InGameShopController* stand) { controller = stand; }
  void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;

  platform::Ref<InGameShopController> controller;
  bool showedUI = false;
};

class InGameShopCloseStateHook : public platform::StateMachineBehaviour {
 public:
  static constexpr const char* Tag = "Game.InGameShop.InGameShopCloseStateHook";

  void SetController(InGameShopController* stand) { controller = stand; }
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;

  platform::Ref<InGameShopController> controller;
};

}  // namespace Game::InGameShop
