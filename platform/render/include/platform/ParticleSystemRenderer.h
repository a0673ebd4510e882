// SPDX-License-Identifier: MIT
// Draws the particles of the ParticleSystem on the same object (as camera-facing quads of each
// particle's size and colour, in the backend) with its materials.
#pragma once

#include "platform/Renderer.h"

namespace platform {

class ParticleSystemRenderer final : public Renderer {
 protected:
  bool ComputeWorldBounds(Bounds& out) const override;
  void CollectDrawItems(std::vector<DrawItem>& out) const override;
};

}  // namespace platform
