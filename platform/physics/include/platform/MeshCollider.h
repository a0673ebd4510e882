// SPDX-License-Identifier: MIT
// A triangle mesh in object space: `vertices` and `indices` (three per triangle). Non-convex
// meshes serve static scenery; a mesh collider that is part of a rigidbody always uses its
// convex hull (as does a convex one anywhere). A mesh with no triangles is not in the world.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  /// See SetMesh.
  MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices, bool convex = false);

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  /// Throws std::invalid_argument when the index count is not a multiple of 3, an index is out
  /// of range or a vertex is not finite.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  glm::vec3 ClosestPointImpl(const glm::vec3& worldPosition) const override;
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  bool convex_ = false;
};

}  // namespace platform
