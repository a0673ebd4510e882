// SPDX-License-Identifier: MIT
// Draws the mesh of the MeshFilter on the same object at the object's transform.
#pragma once

#include "platform/Object.h"
#include "platform/Renderer.h"

namespace platform {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  /// The mesh it draws now (the MeshFilter's), or null.
  const Mesh* DrawnMesh() const;

 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;

 private:
  // The filter found last time, looked for again only once it is gone (the renderer asks every
  // frame, and a component search costs more than the weak handle's check).
  mutable Ref<MeshFilter> filter_;
};

}  // namespace platform
