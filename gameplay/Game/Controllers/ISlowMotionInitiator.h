// SPDX-License-Identifier: MIT
// A threat that holds slow motion while it is registered with the time-scale controller, and
// the point the camera turns to while it does.
#pragma once

#include <glm/vec3.hpp>

namespace Game::Controllers {

class ISlowMotionInitiator {
 public:
  virtual ~ISlowMotionInitiator() = default;
  /// World position.
  virtual glm::vec3 LookAtPosition() const = 0;
};

}  // namespace Game::Controllers
