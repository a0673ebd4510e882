// SPDX-License-Identifier: MIT
#include "platform/MeshRenderer.h"

#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/Transform.h"

namespace platform {

// Draws the mesh of the filter on the same object and reports its world bounds. The filter is
// cached, and looked up again when it is gone or about to be destroyed; a missing filter or mesh
// yields nothing to draw.
const Mesh* MeshRenderer::DrawnMesh() const {
  const MeshFilter* filter = filter_.Get();
  if (!filter || filter->IsDestroyPending()) {
    filter = GetComponent<MeshFilter>();
    filter_ = const_cast<MeshFilter*>(filter);
  }
  return filter ? filter->SharedMesh().get() : nullptr;
}

bool MeshRenderer::ComputeWorldBounds(Bounds& out) const {
  const Mesh* mesh = DrawnMesh();
  // False leaves out untouched.
  if (!mesh || mesh->VertexCount() == 0) return false;
  out = mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
  return true;
}

void MeshRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
  if (const Mesh* mesh = DrawnMesh()) AppendMeshItems(out, *mesh, GetTransform().LocalToWorldMatrix());
}

}  // namespace platform
