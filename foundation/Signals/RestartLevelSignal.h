// SPDX-License-Identifier: MIT
// The level is restarted from the settings window.
#pragma once

namespace Signals {

struct RestartLevelSignal {};

}  // namespace Signals
