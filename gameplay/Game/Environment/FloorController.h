// SPDX-License-Identifier: MIT
// The level's floor dust: on each HitFloorSignal it plays a dust particle system at the hit,
// body dust for Other, foot dust for Foot. Each kind keeps a pool: the first system of the pool
// that is not playing is moved there and played; when all play, a copy of the kind's template
// is made under the kind's parent (with the body-dust template's rotation), added to the pool
// and played. Pools only grow. The level installer makes one from its template at once.
// Main thread.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "foundation/Signals/HitFloorSignal.h"
#include "platform/Component.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/SignalBus.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class FloorController : public platform::Component, public platform::Injectable<FloorController> {
 public:
  platform::Ref<platform::Transform> dustParent;
  /// The body dust's template (an object of the controller's template, kept inactive).
  platform::Ref<platform::ParticleSystem> dust;
  /// The body-dust pool.
  std::vector<platform::Ref<platform::ParticleSystem>> dustParticles;
  platform::Ref<platform::Transform> footDustParent;
  /// The foot dust's template (kept inactive).
  platform::Ref<platform::ParticleSystem> footDustTemplate;
  /// The foot-dust pool.
  std::vector<platform::Ref<platform::ParticleSystem>> footDustParticles;

  void Construct(platform::SignalBus& signalBus);

  /// Plays the dust of the signal's kind at its position; any other kind does nothing.
  void OnHitFloor(const Signals::HitFloorSignal& signal);

  static void Describe(platform::ClassBuilder<FloorController>& c);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayFromPool(std::vector<platform::Ref<platform::ParticleSystem>>& pool,
                    const platform::Ref<platform::ParticleSystem>& original,
                    const platform::Ref<platform::Transform>& parent, const glm::vec3& position);

  platform::SignalBus* signalBus_ = nullptr;
  bool subscribed_ = false;
  bool warnedNoTemplate_ = false;
};

}  // namespace Game::Environment
