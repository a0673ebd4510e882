// SPDX-License-Identifier: MIT
#include "platform/SkinnedMeshRenderer.h"

namespace platform {

// Places a skinned mesh's bounds and draw items with the object's transform. A local box set on
// the renderer wins over the mesh's own, but a missing or empty mesh still yields no world bounds.
Bounds SkinnedMeshRenderer::LocalBounds() const {
  if (localBounds_) return *localBounds_;
  return mesh_ ? mesh_->GetBounds() : Bounds();
}

bool SkinnedMeshRenderer::ComputeWorldBounds(Bounds& out) const {
  if (!mesh_ || mesh_->VertexCount() == 0) return false;
  out = LocalBounds().Transformed(GetTransform().LocalToWorldMatrix());
  return true;
}

void SkinnedMeshRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
  if (mesh_) AppendMeshItems(out, *mesh_, GetTransform().LocalToWorldMatrix());
}

}  // namespace platform
