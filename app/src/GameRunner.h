// SPDX-License-Identifier: MIT
// Runs the game: composes the project context, steps frames headless or in the window, and
// quits in order (quit notices, final save, context disposal).
#pragma once

#include "Options.h"

namespace app {

/// Returns the process exit code: 0 after an orderly quit.
int RunGame(const Options& options);

}  // namespace app
