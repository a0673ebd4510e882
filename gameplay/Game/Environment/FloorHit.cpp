// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/FloorHit.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "foundation/Signals/HitFloorSignal.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Game::Environment {

// Turns physics contacts of a body part into floor-hit signals on the bus. Both classes filter
// contacts through IsFloorContact, which relies on the time that Start records. A plain part then
// needs enough contact force, while a foot needs only its active flag and also answers trigger
// contacts. Without a bus the checks still run but nothing is fired.
void FloorHit::Construct(platform::SignalBus* signalBus) { signalBus_ = signalBus; }

void FloorHit::Start() { timeStartLevel_ = platform::Time::GameTime(); }

bool FloorHit::IsFloorContact(const platform::GameObject* other) const {
  // Until Start has run the recorded time is still 0, so the settle check below would measure from
  // the wrong moment.
  if (!HasStarted() || !other) return false;
  if (static_cast<float>(platform::Time::GameTime() - timeStartLevel_) < kSettleSeconds) return false;
  return other->CompareTag(kFloorTag);
}

void FloorHit::CollisionEnterVirtual(const platform::Collision& collision) {
  if (!IsFloorContact(collision.gameObject.Get())) return;
  // No step (or a broken one) gives no force to compare: no dust rather than a division by zero.
  const float step = platform::Time::FixedDeltaTime();
  // Written as a negated comparison so that a NaN step is turned away too.
  if (!(step > 0.f) || !std::isfinite(step)) return;
  // An impulse of length 0.1 over a 0.02 s step gives 5 and passes the limit of 4; 0.06 gives 3
  // and raises nothing.
  const float meanForce = glm::length(collision.impulse) / step;
  if (!(meanForce > kMinContactForce)) return;
  const glm::vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts[0].point;
  if (signalBus_)
    signalBus_->Fire(Signals::HitFloorSignal{.HitType = Signals::EFloorHitType::Other, .HitPosition = point});
}

void FloorHit::TriggerEnterVirtual(platform::Collider& /*other*/) {}

void FloorHit::Describe(platform::ClassBuilder<FloorHit>& c) { c.Name("Game.Environment.FloorHit", "Game"); }

void FootFloorHit::CollisionEnterVirtual(const platform::Collision& collision) {
  if (!active_ || !IsFloorContact(collision.gameObject.Get())) return;
  glm::vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts[0].point;
  point.y += kContactLift;
  if (signalBus_)
    signalBus_->Fire(Signals::HitFloorSignal{.HitType = Signals::EFloorHitType::Foot, .HitPosition = point});
}

void FootFloorHit::TriggerEnterVirtual(platform::Collider& other) {
  if (!active_ || !IsFloorContact(&other.GetGameObject())) return;
  // The trigger callback gets a collider and no contact points, so the position has to be worked
  // out from the floor's shape.
  const glm::vec3 point = other.ClosestPoint(GetTransform().Position());
  if (signalBus_)
    signalBus_->Fire(Signals::HitFloorSignal{.HitType = Signals::EFloorHitType::Foot, .HitPosition = point});
}

void FootFloorHit::Describe(platform::ClassBuilder<FootFloorHit>& c) {
  c.Name("Game.Environment.FootFloorHit", "Game");
  c.Base<FloorHit>();
}

}  // namespace Game::Environment
