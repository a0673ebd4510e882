// SPDX-License-Identifier: MIT
#include "platform/ParticleSystemRenderer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"

namespace platform {
namespace {
// Turns a particle system's live particles into a world-space box for culling and into draw items
// for rendering. Both paths look up the ParticleSystem through the same component lookup and yield
// nothing while it is absent or has no particles. They choose the same matrix, identity for
// particles simulated in world space and the object's transform otherwise, so bounds and drawing
// agree.
bool WorldSpace(const ParticleSystem& ps) { return ps.Main.simulationSpace == ParticleSystemSimulationSpace::World; }
}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() { SetSharedMaterial(DefaultMaterial()); }

// Built on the first call and then shared by the renderers that hold it, so a change made to it
// through SharedMaterial shows on all of them; GetMaterial copies it first.
const std::shared_ptr<Material>& ParticleSystemRenderer::DefaultMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>("Particles");
    m->SetName("Default-Particle");
    m->SetRenderQueue(Material::kTransparentQueue);
    return m;
  }();
  return material;
}

bool ParticleSystemRenderer::ComputeWorldBounds(Bounds& out) const {
  const auto* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->ParticleCount() == 0) return false;
  const glm::mat4 toWorld = WorldSpace(*ps) ? glm::mat4(1.f) : GetTransform().LocalToWorldMatrix();
  float size = 0.f;
  bool first = true;
  for (const auto& p : ps->Particles()) {
    const glm::vec3 w = glm::vec3(toWorld * glm::vec4(p.position, 1.f));
    // The first particle starts the box, so whatever out held on entry does not end up in the
    // result.
    if (first)
      out = Bounds(w, glm::vec3(0.f));
    else
      out.Encapsulate(w);
    first = false;
    size = std::max(size, p.startSize);
  }
  // Up to here the box holds only particle centers, so it is widened by the largest startSize
  // seen.
  out.Expand(size);
  return true;
}

void ParticleSystemRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
  const auto* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->ParticleCount() == 0) return;
  AppendItems(out, DrawKind::Particles, WorldSpace(*ps) ? glm::mat4(1.f) : GetTransform().LocalToWorldMatrix());
}

}  // namespace platform
