// SPDX-License-Identifier: MIT
#include "platform/LineRenderer.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/Transform.h"

namespace platform {

// Gives checked access to the points of a line and turns them into world bounds and draw items.
// Points are stored as given, and the local-to-world matrix is applied only when world space is
// off.
glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount())
    throw std::out_of_range(fmt::format("Line position {} does not exist ({} positions)", index, PositionCount()));
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PositionCount())
    throw std::out_of_range(fmt::format("Line position {} does not exist ({} positions)", index, PositionCount()));
  positions_[static_cast<std::size_t>(index)] = position;
}

bool LineRenderer::ComputeWorldBounds(Bounds& out) const {
  // With no points, out is left untouched.
  if (positions_.empty()) return false;
  const glm::mat4 toWorld = useWorldSpace_ ? glm::mat4(1.f) : GetTransform().LocalToWorldMatrix();
  // Starting at the first point keeps the world origin out of the box.
  out = Bounds(glm::vec3(toWorld * glm::vec4(positions_.front(), 1.f)), glm::vec3(0.f));
  for (const auto& p : positions_) out.Encapsulate(glm::vec3(toWorld * glm::vec4(p, 1.f)));
  // The points have no thickness, so the wider end's width is added.
  out.Expand(std::max(startWidth_, endWidth_) * widthMultiplier_);
  return true;
}

void LineRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
  // A single point has bounds but no segment to draw.
  if (positions_.size() < 2) return;
  AppendItems(out, DrawKind::Line, useWorldSpace_ ? glm::mat4(1.f) : GetTransform().LocalToWorldMatrix());
}

}  // namespace platform
