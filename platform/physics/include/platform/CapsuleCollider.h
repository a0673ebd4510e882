// SPDX-License-Identifier: MIT
// A capsule around `center` (object space) along local axis `direction` (0 = X, 1 = Y, 2 = Z).
// `height` is the full length including both caps; below 2 x radius the capsule is a sphere.
// The scale along the axis scales the height; the larger of the two other scales, the radius.
#pragma once

#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  /// Throws std::invalid_argument for a bad radius, height or direction.
  CapsuleCollider(float radius, float height, int direction = 1, const glm::vec3& center = glm::vec3(0.f));

  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  glm::vec3 ClosestPointImpl(const glm::vec3& worldPosition) const override;
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace platform
