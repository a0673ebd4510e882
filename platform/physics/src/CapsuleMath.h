// SPDX-License-Identifier: MIT
// The point of a capsule closest to a world point, shared by the capsule collider and the
// character controller's capsule.
#pragma once

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace platform::detail {

/// A point inside the capsule is its own closest point. `axis` is the unit direction of the
/// capsule's segment through `center`; `halfSegment` is half that segment's length.
inline glm::vec3 ClosestPointOnCapsule(const glm::vec3& point, const glm::vec3& center, const glm::vec3& axis,
                                       float halfSegment, float radius) {
  const float along = std::clamp(glm::dot(point - center, axis), -halfSegment, halfSegment);
  const glm::vec3 onAxis = center + axis * along;
  const glm::vec3 d = point - onAxis;
  const float length = glm::length(d);
  if (length <= radius) return point;
  return onAxis + d * (radius / length);
}

}  // namespace platform::detail
