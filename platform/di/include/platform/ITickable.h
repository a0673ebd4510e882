// SPDX-License-Identifier: MIT
// A service the container ticks once per frame, after the components' Update (FramePhase::Update).
#pragma once

namespace platform {

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

}  // namespace platform
