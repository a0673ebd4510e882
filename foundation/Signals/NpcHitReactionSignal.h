// SPDX-License-Identifier: MIT
// A hit made a hostile character step back.
#pragma once

namespace Signals {

struct NpcHitReactionSignal {};

}  // namespace Signals
