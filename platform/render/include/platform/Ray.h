// SPDX-License-Identifier: MIT
// A half-line from `origin` along `direction` (unit length when made by a camera).
#pragma once

#include <glm/glm.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
