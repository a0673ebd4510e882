// SPDX-License-Identifier: MIT
// The service the screens call to play the victory effect of the scene's RootVfxView. Main
// thread.
#pragma once

#include "gameplay/Game/Vfx/RootVfxView.h"
#include "platform/Ctor.h"
#include "platform/Object.h"

namespace Game::Vfx {

class RootVfxController {
 public:
  using InjectCtor = platform::Ctor<platform::Ref<RootVfxView>>;
  explicit RootVfxController(platform::Ref<RootVfxView> view) : view_(view) {}

  /// Plays every particle system of the victory effect; nothing once the view is gone.
  void PlayVictoryEffect();
  /// Stops and clears every particle system of the victory effect; nothing once the view is gone.
  void StopVictoryEffect();

 private:
  platform::Ref<RootVfxView> view_;
};

}  // namespace Game::Vfx
