// SPDX-License-Identifier: MIT
#include "Game/Vfx/RootVfxView.h"

namespace Game::Vfx {

void RootVfxView::PlayVictoryEffect() {
  if (victoryEffectView) victoryEffectView->Play();
}

void RootVfxView::StopVictoryEffect() {
  if (victoryEffectView) victoryEffectView->Stop();
}

}  // namespace Game::Vfx
