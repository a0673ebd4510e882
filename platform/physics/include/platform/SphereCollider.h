// SPDX-License-Identifier: MIT
// A sphere around `center` (object space). Under a non-uniform scale the largest axis scales
// the radius.
#pragma once

#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  /// Throws std::invalid_argument for a radius that is not finite and >= 0.
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.f));

  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  glm::vec3 ClosestPointImpl(const glm::vec3& worldPosition) const override;
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace platform
