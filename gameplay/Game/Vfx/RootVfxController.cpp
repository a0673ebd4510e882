// SPDX-License-Identifier: MIT
#include "gameplay/Game/Vfx/RootVfxController.h"

namespace Game::Vfx {

// Passes the victory effect calls on to the scene's view, testing the reference each time.
void RootVfxController::PlayVictoryEffect() {
  if (view_) view_->PlayVictoryEffect();
}

void RootVfxController::StopVictoryEffect() {
  if (view_) view_->StopVictoryEffect();
}

}  // namespace Game::Vfx
