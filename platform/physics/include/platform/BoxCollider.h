// SPDX-License-Identifier: MIT
// A box, in the object's local space: `center` offset and full edge lengths `size`.
#pragma once

#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  /// Throws std::invalid_argument for a size that is not finite and >= 0.
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.f));

  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& size);

 private:
  glm::vec3 ClosestPointImpl(const glm::vec3& worldPosition) const override;
  glm::vec3 center_{0.f};
  glm::vec3 size_{1.f};
};

}  // namespace platform
