// SPDX-License-Identifier: MIT
// One point of a collision, seen from the object that receives the callback.
#pragma once

#include <glm/glm.hpp>

#include "platform/Object.h"

namespace platform {

class Collider;

struct ContactPoint {
  glm::vec3 point{0.f};    ///< world position, on the other collider's surface
  glm::vec3 normal{0.f};   ///< world unit normal, pointing from the other collider towards this one
  float separation = 0.f;  ///< distance between the surfaces; negative while they overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

}  // namespace platform
