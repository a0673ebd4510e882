// SPDX-License-Identifier: MIT
#include "platform/Renderer.h"

#include <algorithm>

#include "platform/Mesh.h"
#include "platform/RenderSystem.h"
#include "platform/Transform.h"

namespace platform {

// Holds a renderer's materials, registers it for drawing while it is enabled, and turns its
// non-null materials into draw items. materials_ and own_ run in parallel: own_[i] says that slot
// i holds a material private to this renderer, so code that resizes one must resize the other. The
// shared setters clear the flags, while GetMaterial and GetMaterials copy a shared material on
// first access and return that copy afterwards.
std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.resize(1);
    own_.resize(1);
  }
  materials_[0] = std::move(material);
  own_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  own_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  if (!own_[0]) {
    materials_[0] = Material::Instantiate(*materials_[0]);
    own_[0] = true;
  }
  return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i)
    if (materials_[i] && !own_[i]) {
      materials_[i] = Material::Instantiate(*materials_[i]);
      own_[i] = true;
    }
  return materials_;
}

// The given material counts as this renderer's own, so a later GetMaterial returns it without
// copying. SetSharedMaterial has to run first, because it makes slot 0 exist and clears its flag.
void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  own_[0] = materials_[0] != nullptr;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  own_.resize(materials_.size());
  for (std::size_t i = 0; i < materials_.size(); ++i) own_[i] = materials_[i] != nullptr;
}

Bounds Renderer::WorldBounds() const {
  Bounds b;
  if (ComputeWorldBounds(b)) return b;
  b.center = GetTransform().Position();
  return b;
}

void Renderer::OnEnable() { RenderSystem::Current().Add(*this); }

void Renderer::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Remove(*this);
  if (visible_) {
    // Cleared before the event runs, so a handler that disables the renderer again does not raise
    // the event twice.
    visible_ = false;
    BecameInvisible.Invoke();
  }
}

void Renderer::AppendMeshItems(std::vector<DrawItem>& out, const Mesh& mesh, const glm::mat4& localToWorld) const {
  const int submeshes = mesh.SubMeshCount();
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!materials_[i]) continue;
    // Materials beyond the last submesh draw that one again: with 2 submeshes and 4 materials,
    // slots 0 to 3 take submeshes 0, 1, 1 and 1.
    const int sub = std::min(static_cast<int>(i), submeshes - 1);
    if (mesh.GetTriangles(sub).empty()) continue;
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.renderer = this;
    item.mesh = &mesh;
    item.submesh = sub;
    // The item borrows the material, mesh and block by raw pointer, so it must be used up before
    // any of them is replaced or destroyed.
    item.material = materials_[i].get();
    item.propertyBlock = block_.IsEmpty() ? nullptr : &block_;
    item.localToWorld = localToWorld;
    item.renderQueue = materials_[i]->RenderQueue();
    out.push_back(item);
  }
}

void Renderer::AppendItems(std::vector<DrawItem>& out, DrawKind kind, const glm::mat4& localToWorld) const {
  for (const auto& m : materials_) {
    if (!m) continue;
    DrawItem item;
    item.kind = kind;
    item.renderer = this;
    item.material = m.get();
    item.propertyBlock = block_.IsEmpty() ? nullptr : &block_;
    item.localToWorld = localToWorld;
    item.renderQueue = m->RenderQueue();
    out.push_back(item);
  }
}

}  // namespace platform
