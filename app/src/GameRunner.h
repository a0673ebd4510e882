// SPDX-License-Identifier: MIT
// Runs the game: composes the project context, steps frames headless or in the window, and
// quits in order (quit notices, final save, context disposal).
#pragma once

#include "Options.h"

namespace app {

/// Returns the process exit code: 0 after an orderly quit with nothing failed, else 1 (2 is
/// main's, for a bad command line). A run ends non-zero when it cannot start (an unusable data
/// folder, bad vendor or touch settings, no window, a failing start-up), when a fatal failure
/// stopped it, or when something it went on from failed (a save that could not be written, a
/// level that did not load: platform::Application::Failures, read after the final save). Its
/// last log line then says why: "game: exit 1: 2 saves failed (UserProgressData: ...)".
int RunGame(const Options& options);

}  // namespace app
