// SPDX-License-Identifier: MIT
// A trigger after whose end the camera follows it for a moment (enemies, the helicopter).
#pragma once

namespace platform {
class Transform;
}  // namespace platform

namespace Game::Movement::Triggers {

class IKillCamTrigger {
 public:
  virtual ~IKillCamTrigger() = default;
  /// The transform the camera follows; may be null when the trigger has no body left.
  virtual platform::Transform* KillCamTransform() = 0;
};

}  // namespace Game::Movement::Triggers
