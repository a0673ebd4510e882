// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultWindowRoutes.h"

#include "ui/UI/GameScreen/GameScreenWindowController.h"
#include "ui/UI/Windows/Settings/SettingsMenuController.h"

namespace UI::Windows::ResultWindows {

// Picks the window type for each destination: a fresh command comes from the caller's provider and
// runs with that controller as its type argument. The command's task is returned unawaited, so
// callers decide whether to wait.
platform::Task<void> ShowGameScreen(WindowsController::Commands::ShowWindowCommandProvider& provider) {
  return provider.Create()->Execute<GameScreen::GameScreenWindowController>();
}

platform::Task<void> ShowSettingsModal(WindowsController::Commands::ShowModalWindowCommandProvider& provider) {
  return provider.Create()->Execute<Settings::SettingsMenuController>();
}

}  // namespace UI::Windows::ResultWindows
