// SPDX-License-Identifier: MIT
// Draws a character mesh that bones deform. The model keeps the mesh, the bones and the box the
// deformed mesh stays in; the draw item places the mesh at the renderer's transform (a backend
// that skins reads the bones from the renderer).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace platform {

class SkinnedMeshRenderer final : public Renderer {
 public:
  const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::vector<Ref<Transform>>& Bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
  const Ref<Transform>& RootBone() const { return rootBone_; }
  void SetRootBone(Ref<Transform> bone) { rootBone_ = bone; }

  /// The box, in the renderer's space, that the deformed mesh stays within; the mesh's own
  /// bounds until one is set.
  Bounds LocalBounds() const;
  void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
  bool UpdateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool update) { updateWhenOffscreen_ = update; }

 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  std::optional<Bounds> localBounds_;
  bool updateWhenOffscreen_ = false;
};

}  // namespace platform
