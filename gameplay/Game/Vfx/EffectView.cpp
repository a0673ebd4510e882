// SPDX-License-Identifier: MIT
#include "gameplay/Game/Vfx/EffectView.h"

#include "platform/GameObject.h"

namespace Game::Vfx {

// Treats a list of particle systems as one effect, each call walking the list anew.
void EffectView::Play() {
  for (auto& system : effectView)
    if (system) system->Play();
}

void EffectView::Stop() {
  for (auto& system : effectView) {
    if (!system) continue;
    system->Stop();
    // Clearing after stopping removes particles already emitted, which would otherwise live out
    // their time.
    system->Clear();
  }
}

void EffectView::UseParticleSystemsInChildren() {
  effectView.clear();
  for (auto* system : GetGameObject().GetComponentsInChildren<platform::ParticleSystem>(true))
    effectView.emplace_back(system);
}

}  // namespace Game::Vfx
