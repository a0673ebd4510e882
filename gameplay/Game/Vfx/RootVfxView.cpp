// SPDX-License-Identifier: MIT
#include "gameplay/Game/Vfx/RootVfxView.h"

#include "platform/Camera.h"
#include "platform/Transform.h"

namespace Game::Vfx {

// Places the view along the main camera's forward axis, then plays or stops its effect. The
// position is computed once per start and the rotation is left alone.
void RootVfxView::PlayVictoryEffect() {
  if (!victoryEffectView) return;
  if (const auto* camera = platform::Camera::Main(); camera && distanceFromCamera > 0.f) {
    const platform::Transform& eye = camera->GetTransform();
    GetTransform().SetPosition(eye.Position() + eye.Forward() * distanceFromCamera);
  }
  victoryEffectView->Play();
}

void RootVfxView::StopVictoryEffect() {
  if (victoryEffectView) victoryEffectView->Stop();
}

}  // namespace Game::Vfx
