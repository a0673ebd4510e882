// SPDX-License-Identifier: MIT
#include "platform/BoxCollider.h"

#include <cmath>
#include <stdexcept>

#include "platform/Transform.h"

namespace platform {
namespace {
// Checks a box collider's size and finds the point of the box nearest to a world position. SetSize
// checks before it stores, so a refused size leaves the old one in place.
void CheckSize(const glm::vec3& size) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(size[i]) || size[i] < 0.f)
      throw std::invalid_argument("BoxCollider size must be finite and not negative");
}
}  // namespace

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : center_(center), size_(size) {
  CheckSize(size);
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  CheckSize(size);
  size_ = size;
  ShapeChanged();
}

glm::vec3 BoxCollider::ClosestPointImpl(const glm::vec3& worldPosition) const {
  const Transform& t = GetTransform();
  const glm::vec3 local = t.InverseTransformPoint(worldPosition) - center_;
  const glm::vec3 half = 0.5f * size_;
  // Clamps each axis on its own: with size 2 the half extent is 1, so local (3, 0.5, 0) becomes
  // (1, 0.5, 0).
  const glm::vec3 clamped = glm::clamp(local, -half, half);
  // Returns the input itself, free of the rounding of a round trip through local space.
  if (clamped == local) return worldPosition;  // inside
  return t.TransformPoint(clamped + center_);
}

}  // namespace platform
