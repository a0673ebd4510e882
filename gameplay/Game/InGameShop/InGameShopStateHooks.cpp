// SPDX-License-Identifier: MIT
#include "gameplay/Game/InGameShop/InGameShopStateHooks.h"

#include "gameplay/Game/InGameShop/InGameShopController.h"

namespace Game::InGameShop {

void InGameShopOpenStateHook::OnStateUpdate(platform::Animator& /*animator*/, const platform::AnimatorStateInfo& state,
                                            int /*layerIndex*/) {
  if (state.normalizedTime < 0.5f || showedUI) return;
  showedUI = true;
  if (auto* stand = controller.Get()) stand->ShowUI();
}

void InGameShopOpenStateHook::OnStateExit(platform::Animator& /*animator*/,
                                          const platform::AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
  // Re-arms the hook for the next entry. If the state is left before an update reaches the halfway
  // point, the window is not requested for that entry.
  showedUI = false;
}

void InGameShopCloseStateHook::OnStateExit(platform::Animator& /*animator*/,
                                           const platform::AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
  if (auto* stand = controller.Get()) stand->Close();
}

}  // namespace Game::InGameShop
