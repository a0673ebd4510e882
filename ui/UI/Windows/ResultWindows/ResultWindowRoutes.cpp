// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultWindowRoutes.h"

#include "platform/Log.h"

#if __has_include("ui/UI/GameScreen/GameScreenWindowController.h")
#include "ui/UI/GameScreen/GameScreenWindowController.h"
#define RESULT_WINDOWS_HAVE_GAME_SCREEN 1
#endif
#if __has_include("ui/UI/Windows/Settings/SettingsMenuController.h")
#include "ui/UI/Windows/Settings/SettingsMenuController.h"
#define RESULT_WINDOWS_HAVE_SETTINGS 1
#endif

namespace UI::Windows::ResultWindows {

platform::Task<void> ShowGameScreen(WindowsController::Commands::ShowWindowCommandProvider& provider) {
#ifdef RESULT_WINDOWS_HAVE_GAME_SCREEN
  return provider.Create()->Execute<GameScreen::GameScreenWindowController>();
#else
  static_cast<void>(provider);
  return platform::CompletedTask();
#endif
}

platform::Task<void> ShowSettingsModal(WindowsController::Commands::ShowModalWindowCommandProvider& provider) {
#ifdef RESULT_WINDOWS_HAVE_SETTINGS
  return provider.Create()->Execute<Settings::SettingsMenuController>();
#else
  static_cast<void>(provider);
  platform::Log::Warning("The settings window is not part of this interface yet");
  return platform::CompletedTask();
#endif
}

}  // namespace UI::Windows::ResultWindows
