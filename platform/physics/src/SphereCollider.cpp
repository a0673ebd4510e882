// SPDX-License-Identifier: MIT
#include "platform/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Transform.h"

namespace platform {
namespace {
void CheckRadius(float radius) {
  // NaN needs the isfinite test, as it compares false with 0; a zero radius passes.
  if (!std::isfinite(radius) || radius < 0.f)
    throw std::invalid_argument("SphereCollider radius must be finite and not negative");
}
}  // namespace

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : center_(center), radius_(radius) {
  CheckRadius(radius);
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  // Checked before the assignment, so a throw leaves the old radius in place.
  CheckRadius(radius);
  radius_ = radius;
  ShapeChanged();
}

glm::vec3 SphereCollider::ClosestPointImpl(const glm::vec3& worldPosition) const {
  const Transform& t = GetTransform();
  const glm::vec3 scale = glm::abs(t.LossyScale());
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
  // -3, 2) gives 1.5.
  const float r = radius_ * std::max(scale.x, std::max(scale.y, scale.z));
  const glm::vec3 c = t.TransformPoint(center_);
  const glm::vec3 d = worldPosition - c;
  const float length = glm::length(d);
  // Points inside come back unchanged; this also catches length 0 before the division below.
  if (length <= r) return worldPosition;
  return c + d * (r / length);
}

}  // namespace platform
