// SPDX-License-Identifier: MIT
// The player's jump starts or ends.
#pragma once

namespace Signals {

struct ChangeJumpParticleStateSignal {
  bool Active = false;
};

}  // namespace Signals
