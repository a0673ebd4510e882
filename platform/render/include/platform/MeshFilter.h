// SPDX-License-Identifier: MIT
// Holds the mesh that the MeshRenderer on the same object draws.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Mesh.h"

namespace platform {

class MeshFilter : public Component {
 public:
  /// The mesh as assigned (possibly shared with other objects), or null.
  const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  /// This object's own mesh: on first use a copy of the shared mesh (an empty mesh when there
  /// is none) replaces it, so edits reach no other object.
  std::shared_ptr<Mesh> GetMesh();
  /// Makes `mesh` this object's own mesh (GetMesh returns it without copying).
  void SetMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Mesh> own_;  // mesh_ when it is this object's own
};

}  // namespace platform
