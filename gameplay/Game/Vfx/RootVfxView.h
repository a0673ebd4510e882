// SPDX-License-Identifier: MIT
// The scene object that carries the game's screen-wide effects (the victory effect). The game
// scene stays at the world's origin while the level's camera travels its route, so an effect is
// moved in front of the main camera when it starts: it is seen wherever the level ends.
#pragma once

#include "gameplay/Game/Vfx/EffectView.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Vfx {

class RootVfxView : public platform::Component {
 public:
  /// Nothing is played or stopped while it is unset or gone.
  platform::Ref<EffectView> victoryEffectView;
  /// How far in front of the main camera an effect starts, world units; 0 or less: where the
  /// view stands.
  float distanceFromCamera = 3.f;

  /// Moves the view in front of the main camera (when there is one) and plays the effect.
  void PlayVictoryEffect();
  /// Stops the victory effect and removes its particles.
  void StopVictoryEffect();

  static void Describe(platform::ClassBuilder<RootVfxView>& c) {
    c.Name("Game.Vfx.RootVfxView", "Game");
    c.Field("victoryEffectView", &RootVfxView::victoryEffectView);
    c.Field("distanceFromCamera", &RootVfxView::distanceFromCamera);
  }
};

}  // namespace Game::Vfx
