// SPDX-License-Identifier: MIT
// A service the container ticks on every fixed step, after the components' FixedUpdate
// (FramePhase::FixedUpdate).
#pragma once

namespace platform {

class IFixedTickable {
 public:
  virtual ~IFixedTickable() = default;
  virtual void FixedTick() = 0;
};

}  // namespace platform
