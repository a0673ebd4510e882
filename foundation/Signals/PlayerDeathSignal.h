// SPDX-License-Identifier: MIT
// An attack or a rocket reached the player.
#pragma once

namespace Signals {

struct PlayerDeathSignal {};

}  // namespace Signals
