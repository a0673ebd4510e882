// SPDX-License-Identifier: MIT
#include "platform/MeshFilter.h"

namespace platform {

// Holds the mesh to draw and hands out an editable one: GetMesh copies the shared mesh once and
// shows that copy from then on, so edits leave the shared source alone.
void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  own_.reset();
  mesh_ = std::move(mesh);
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
  if (!own_) {
    own_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    if (mesh_) own_->SetName(mesh_->Name() + " Instance");
    mesh_ = own_;
  }
  return own_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  own_ = mesh;
  mesh_ = std::move(mesh);
}

}  // namespace platform
