// SPDX-License-Identifier: MIT
#include "platform/MeshCollider.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/Transform.h"

namespace platform {
namespace {

// Nearest point of triangle abc to p (the region test of Ericson's Real-Time Collision Detection).
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // The dot products show which region p lies in: a corner, an edge or the face. Corners and edges
  // return early, so the last lines handle the face alone.
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.f && d2 <= 0.f) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // Edge ab, at the fraction of p's projection on it. For a (0, 0, 0), b (2, 0, 0), c (0, 2, 0)
  // and p (1, -1, 0), d1 is 2 and d3 is -2, so the fraction is 0.5 and the result (1, 0, 0).
  if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // p projects onto the face; va, vb and vc divided by their sum are the weights of the corners.
  const float denom = 1.f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices, bool convex)
    : convex_(convex) {
  SetMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  // All checks come before the first assignment, so a refused mesh leaves the old one whole.
  // ClosestPointImpl indexes vertices_ unchecked and relies on them.
  if (indices.size() % 3 != 0) throw std::invalid_argument("MeshCollider index count must be a multiple of 3");
  for (std::uint32_t i : indices)
    if (i >= vertices.size()) throw std::invalid_argument("MeshCollider index out of range");
  for (const auto& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      throw std::invalid_argument("MeshCollider vertices must be finite");
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

// Tests every triangle, so the cost grows with the mesh. Corners are taken to world space first,
// because under a non-uniform scale the nearest point in local space need not be the nearest in
// the world.
glm::vec3 MeshCollider::ClosestPointImpl(const glm::vec3& worldPosition) const {
  if (indices_.empty()) return worldPosition;
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  auto world = [&](std::uint32_t i) { return glm::vec3(toWorld * glm::vec4(vertices_[i], 1.f)); };
  glm::vec3 best = worldPosition;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const glm::vec3 q =
        ClosestOnTriangle(worldPosition, world(indices_[i]), world(indices_[i + 1]), world(indices_[i + 2]));
    // Squared distances order the same way as distances and spare the square root.
    const float d = glm::dot(q - worldPosition, q - worldPosition);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace platform
