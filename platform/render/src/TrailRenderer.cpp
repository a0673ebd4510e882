// SPDX-License-Identifier: MIT
#include "platform/TrailRenderer.h"

#include <algorithm>

#include "platform/Transform.h"

namespace platform {

// Records where the object has been as timed world positions, and derives bounds and draw items
// from them. Old points expire even while emitting is off, so a stopped trail still runs out.
void TrailRenderer::Sample(double now) {
  std::erase_if(points_, [&](const Point& p) { return now - p.time > static_cast<double>(time_); });
  if (!emitting_) return;
  const glm::vec3 here = GetTransform().Position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance_)
    points_.push_back({here, now});
}

bool TrailRenderer::ComputeWorldBounds(Bounds& out) const {
  if (points_.empty()) return false;
  out = Bounds(points_.front().position, glm::vec3(0.f));
  for (const auto& p : points_) out.Encapsulate(p.position);
  // The points have no width, so the box grows by the wider end.
  out.Expand(std::max(startWidth_, endWidth_) * widthMultiplier_);
  return true;
}

void TrailRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
  // A single point spans no length to draw; the points are already in world space, hence the
  // identity matrix.
  if (points_.size() >= 2) AppendItems(out, DrawKind::Trail, glm::mat4(1.f));
}

}  // namespace platform
