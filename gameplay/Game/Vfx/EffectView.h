// SPDX-License-Identifier: MIT
// A set of particle systems played and stopped together as one effect.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/TypeOf.h"

namespace Game::Vfx {

class EffectView : public platform::Component {
 public:
  /// The effect's particle systems. Entries whose system is gone are skipped.
  std::vector<platform::Ref<platform::ParticleSystem>> effectView;

  /// Plays every particle system of the effect (with its children).
  void Play();
  /// Stops every particle system of the effect and removes its particles at once.
  void Stop();

  /// Sets the effect to the particle systems on this object and its children, inactive ones
  /// included: the way to set the view up in code.
  void UseParticleSystemsInChildren();

  static void Describe(platform::ClassBuilder<EffectView>& c) {
    c.Name("Game.Vfx.EffectView", "Game");
    c.Field("effectView", &EffectView::effectView);
  }
};

}  // namespace Game::Vfx
