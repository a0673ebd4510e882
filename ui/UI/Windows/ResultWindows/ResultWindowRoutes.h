// SPDX-License-Identifier: MIT
// Where the result windows go besides the main screen: the game screen (after a revive) and the
// settings modal. Each is shown through its command as soon as the interface has that screen;
// until then a revive resumes the play without a screen of its own over it, and the settings
// button logs that there is no settings window.
#pragma once

#include "platform/Task.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::ResultWindows {

platform::Task<void> ShowGameScreen(WindowsController::Commands::ShowWindowCommandProvider& provider);
platform::Task<void> ShowSettingsModal(WindowsController::Commands::ShowModalWindowCommandProvider& provider);

}  // namespace UI::Windows::ResultWindows
