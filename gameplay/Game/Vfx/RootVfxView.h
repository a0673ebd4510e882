// SPDX-License-Identifier: MIT
// The scene object that carries the game's screen-wide effects (the victory effect).
#pragma once

#include "Game/Vfx/EffectView.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Vfx {

class RootVfxView : public platform::Component {
 public:
  /// Nothing is played or stopped while it is unset or gone.
  platform::Ref<EffectView> victoryEffectView;

  void PlayVictoryEffect();
  /// Stops the victory effect and removes its particles.
  void StopVictoryEffect();

  static void Describe(platform::ClassBuilder<RootVfxView>& c) {
    c.Name("Game.Vfx.RootVfxView", "Game");
    c.Field("victoryEffectView", &RootVfxView::victoryEffectView);
  }
};

}  // namespace Game::Vfx
