// SPDX-License-Identifier: MIT
// A service the container ticks once per frame, after the components' LateUpdate
// (FramePhase::LateUpdate).
#pragma once

namespace platform {

class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

}  // namespace platform
