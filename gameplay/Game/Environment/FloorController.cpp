// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/FloorController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Templates.h"

namespace Game::Environment {

void FloorController::Construct(platform::SignalBus& signalBus) { signalBus_ = &signalBus; }

void FloorController::Start() {
  // Without a bus subscribed_ stays false, so OnDestroy has nothing to undo; a repeated start
  // cannot subscribe twice.
  if (!signalBus_ || subscribed_) return;
  signalBus_->Subscribe(this, &FloorController::OnHitFloor);
  subscribed_ = true;
}

void FloorController::OnDestroy() {
  // The bus holds a handler bound to this object, so it has to be removed before the component
  // goes.
  if (signalBus_ && subscribed_) signalBus_->TryUnsubscribe(this, &FloorController::OnHitFloor);
  subscribed_ = false;
}

void FloorController::OnHitFloor(const Signals::HitFloorSignal& signal) {
  switch (signal.HitType) {
    case Signals::EFloorHitType::Other:
      PlayFromPool(dustParticles, dust, dustParent, signal.HitPosition);
      break;
    case Signals::EFloorHitType::Foot:
      PlayFromPool(footDustParticles, footDustTemplate, footDustParent, signal.HitPosition);
      break;
    default:
      break;
  }
}

void FloorController::PlayFromPool(std::vector<platform::Ref<platform::ParticleSystem>>& pool,
                                   const platform::Ref<platform::ParticleSystem>& original,
                                   const platform::Ref<platform::Transform>& parent, const glm::vec3& position) {
  // Takes the first idle system in list order. Entries whose object is gone are skipped but remain
  // in the pool.
  for (const auto& ref : pool) {
    platform::ParticleSystem* system = ref.Get();
    if (!system || system->IsPlaying()) continue;
    // Moved before it is activated and played, so no dust appears at the place of its previous
    // hit.
    system->GetTransform().SetPosition(position);
    if (!system->GetGameObject().ActiveSelf()) system->GetGameObject().SetActive(true);
    system->Play();
    return;
  }

  // Reached only when the pool is empty or has no idle system left.
  platform::ParticleSystem* source = original.Get();
  if (!source) {
    // One flag serves both pools, so a controller lacking both templates logs a single warning,
    // not one for each kind.
    if (!warnedNoTemplate_) {
      warnedNoTemplate_ = true;
      platform::Log::Warning("FloorController '{}': every dust of a pool plays and it has no template; no dust",
                             GetGameObject().Name());
    }
    return;
  }
  platform::GameObject& copy = platform::Templates::Instantiate(source->GetGameObject());
  // Every new system, body or foot dust, takes the body-dust template's rotation.
  const platform::ParticleSystem* rotationSource = dust.Get() ? dust.Get() : source;
  // The parent is set first and the position and rotation after it, so the copy ends up exactly at
  // the hit wherever the parent stands. Activation comes last, once the copy is in place.
  copy.GetTransform().SetParent(parent.Get(), true);
  copy.GetTransform().SetPosition(position);
  copy.GetTransform().SetRotation(rotationSource->GetTransform().Rotation());
  copy.SetActive(true);
  auto* system = copy.GetComponent<platform::ParticleSystem>();
  if (!system) return;
  // From here on the copy is reused like the authored systems: with two playing, a third hit grows
  // the pool to three, and a fourth hit after one has ended adds nothing.
  pool.emplace_back(system);
  system->Play();
}

void FloorController::Describe(platform::ClassBuilder<FloorController>& c) {
  c.Name("Game.Environment.FloorController", "Game");
  c.Field("dustParent", &FloorController::dustParent);
  c.Field("dust", &FloorController::dust);
  c.Field("dustParticles", &FloorController::dustParticles);
  c.Field("footDustParent", &FloorController::footDustParent);
  c.Field("footDustTemplate", &FloorController::footDustTemplate);
  c.Field("footDustParticles", &FloorController::footDustParticles);
}

}  // namespace Game::Environment
