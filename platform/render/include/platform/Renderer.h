// SPDX-License-Identifier: MIT
// The base of components that draw something: its materials (material i draws submesh i; more
// materials than submeshes draw the last submesh again, fewer leave the rest undrawn), shadow
// settings, an optional property block, its world bounds and whether a camera saw it.
//
// Shared and own materials: SharedMaterial(s) are the materials as assigned, possibly used by
// many renderers. GetMaterial()/GetMaterials() first replace each shared material with a copy
// that belongs to this renderer (once; later calls return the same copy), so changes made
// through them reach this renderer only. SetMaterial(s) installs materials as this renderer's
// own (they are not copied again).
#pragma once

#include <memory>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Event.h"
#include "platform/Material.h"
#include "platform/MaterialPropertyBlock.h"

namespace platform {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
 public:
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  /// This renderer's own copy of material 0; null when it has no material.
  std::shared_ptr<Material> GetMaterial();
  /// This renderer's own copies of every material (empty slots stay empty).
  std::vector<std::shared_ptr<Material>> GetMaterials();
  void SetMaterial(std::shared_ptr<Material> material);
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  /// Copies the renderer's property block into `out` (an empty block when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  /// Copies `block` as the overrides for this renderer; an empty block removes them.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }

  ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
  void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

  /// The world-space box around what it draws (a zero box at its position when it draws
  /// nothing).
  Bounds WorldBounds() const;
  /// True when some camera drew it in the last rendered frame.
  bool IsVisible() const { return visible_; }
  /// Raised after a frame's cameras when the renderer became seen by at least one / by none.
  /// Disabling a visible renderer raises BecameInvisible at once.
  Event<> BecameVisible;
  Event<> BecameInvisible;

 protected:
  Renderer() = default;

  void OnEnable() override;
  void OnDisable() override;

  /// The world box of what it draws; false when it draws nothing now.
  virtual bool ComputeWorldBounds(Bounds& out) const = 0;
  /// Appends its draw items (material, placement) for one camera; the render step fills in
  /// the layer and depth.
  virtual void CollectDrawItems(std::vector<DrawItem>& out) const = 0;
  /// One item per material drawing a submesh of `mesh` (the rule in the file comment).
  void AppendMeshItems(std::vector<DrawItem>& out, const Mesh& mesh, const glm::mat4& localToWorld) const;
  /// One item of `kind` per material.
  void AppendItems(std::vector<DrawItem>& out, DrawKind kind, const glm::mat4& localToWorld) const;

 private:
  friend class RenderSystem;
  void SetVisible(bool visible) { visible_ = visible; }

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> own_;  // materials_[i] belongs to this renderer
  MaterialPropertyBlock block_;
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  bool visible_ = false;
};

}  // namespace platform
