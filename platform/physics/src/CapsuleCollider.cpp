// SPDX-License-Identifier: MIT
#include "platform/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CapsuleMath.h"
#include "platform/Transform.h"

namespace platform {
namespace {
// Checks a capsule collider's settings and finds its closest point to a world position. The
// setters check first, then store, then call ShapeChanged, so a refused value changes nothing.
// ClosestPointImpl turns the local settings into a world-space capsule and leaves the geometry to
// ClosestPointOnCapsule.
void CheckRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.f)
    throw std::invalid_argument("CapsuleCollider radius must be finite and not negative");
}
void CheckHeight(float height) {
  if (!std::isfinite(height) || height < 0.f)
    throw std::invalid_argument("CapsuleCollider height must be finite and not negative");
}
void CheckDirection(int axis) {
  if (axis < 0 || axis > 2) throw std::invalid_argument("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z)");
}
}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const glm::vec3& center)
    : center_(center), radius_(radius), height_(height), direction_(direction) {
  CheckRadius(radius);
  CheckHeight(height);
  CheckDirection(direction);
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  CheckRadius(radius);
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  CheckHeight(height);
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  CheckDirection(axis);
  direction_ = axis;
  ShapeChanged();
}

glm::vec3 CapsuleCollider::ClosestPointImpl(const glm::vec3& worldPosition) const {
  const Transform& t = GetTransform();
  const glm::vec3 scale = glm::abs(t.LossyScale());
  // The two axes across the capsule are picked by wrapping round: for Y (1) they are 2 and 0. The
  // larger scale wins, which keeps the cross-section round.
  const float r = radius_ * std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  // The height includes both caps, so r comes off each half. Radius 0.5 and height 2 at scale 1
  // give 0.5; with X scaled by 2, r is 1 and the segment shrinks to 0, a sphere.
  const float halfSegment = std::max(0.f, 0.5f * height_ * scale[direction_] - r);
  glm::vec3 axis(0.f);
  axis[direction_] = 1.f;
  axis = t.Rotation() * axis;
  return detail::ClosestPointOnCapsule(worldPosition, t.TransformPoint(center_), axis, halfSegment, r);
}

}  // namespace platform
