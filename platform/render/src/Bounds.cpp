// SPDX-License-Identifier: MIT
#include "platform/Bounds.h"

namespace platform {

// Taking the absolute difference keeps the half size non-negative even with swapped corners: 3 and
// 1 on an axis give extent 1, centre 2.
void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
  extents = glm::abs(max - min) * 0.5f;
  center = (min + max) * 0.5f;
}

// A zero-size box still counts as the point at its centre, which stays inside the result.
void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }

bool Bounds::Contains(const glm::vec3& point) const {
  const glm::vec3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const Bounds& other) const {
  const glm::vec3 d = glm::abs(other.center - center);
  const glm::vec3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  // The centre moves by the full matrix; the half size by the absolute linear part.
  const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.f));
  const glm::mat3 linear(matrix);
  glm::vec3 e(0.f);
  // Absolute values add up the farthest corner's reach, so a unit half size turned 45 degrees
  // about Z reaches about 1.41 in x and y.
  for (int col = 0; col < 3; ++col) e += glm::abs(linear[col]) * extents[col];
  Bounds out;
  out.center = c;
  out.extents = e;
  return out;
}

}  // namespace platform
