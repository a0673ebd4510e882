// SPDX-License-Identifier: MIT
// Draws the particles of the ParticleSystem on the same object (as camera-facing quads of each
// particle's size and colour, in the backend) with its materials. It starts with the shared
// default particle material (unlit, blended), so a particle system placed without a material
// of its own still shows.
#pragma once

#include <memory>

#include "platform/Renderer.h"

namespace platform {

class ParticleSystemRenderer final : public Renderer {
 public:
  ParticleSystemRenderer();
  /// Shader "Particles", render queue Material::kTransparentQueue, shared by every renderer
  /// that keeps it.
  static const std::shared_ptr<Material>& DefaultMaterial();

 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;
};

}  // namespace platform
