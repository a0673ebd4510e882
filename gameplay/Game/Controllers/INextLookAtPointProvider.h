// SPDX-License-Identifier: MIT
// Where the camera should look once slow motion is over: the player's run answers with the
// next threat in front of it or the current route point's look-at point.
#pragma once

#include <glm/vec3.hpp>

namespace Game::Controllers {

class INextLookAtPointProvider {
 public:
  virtual ~INextLookAtPointProvider() = default;
  /// World position.
  virtual glm::vec3 NextLookAtPoint() const = 0;
};

}  // namespace Game::Controllers
