// SPDX-License-Identifier: MIT
// One hit of a ray cast.
#pragma once

#include <glm/glm.hpp>

#include "platform/Object.h"

namespace platform {

class Collider;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.f};   ///< world position where the ray met the surface
  glm::vec3 normal{0.f};  ///< world surface normal there (unit length)
  float distance = 0.f;   ///< from the ray origin to `point`, in world units
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  ///< the collider's attached rigidbody; null for a static collider
};

}  // namespace platform
