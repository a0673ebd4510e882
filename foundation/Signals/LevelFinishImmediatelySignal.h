// SPDX-License-Identifier: MIT
// A bonus level ends now.
#pragma once

namespace Signals {

struct LevelFinishImmediatelySignal {};

}  // namespace Signals
