// SPDX-License-Identifier: MIT
// Draws the mesh of the MeshFilter on the same object at the object's transform.
#pragma once

#include "platform/Renderer.h"

namespace platform {

class Mesh;

class MeshRenderer : public Renderer {
 public:
  /// The mesh it draws now (the MeshFilter's), or null.
  const Mesh* DrawnMesh() const;

 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;
};

}  // namespace platform
