// SPDX-License-Identifier: MIT
#include "gameplay/Game/Hitboxes/ShieldRagdollHitbox.h"

#include "platform/CollisionDetectionMode.h"
#include "platform/ForceMode.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"

namespace Game::Hitboxes {

// Knocks a held shield loose on its first hit: raises ShieldHit, swaps the colliders, detaches the
// object, makes its body dynamic and applies an explosion impulse. isActivated_ is set before
// anything else and is not cleared here, so a second hit, even one made by a ShieldHit listener,
// returns at once. The base Hit is not called, so OnHit is not raised; only the base's rigidbody,
// value repair and velocity reset are reused.
void ShieldRagdollHitbox::Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType /*hitType*/,
                              const glm::vec3& hitDirection) {
  if (isActivated_) return;
  isActivated_ = true;
  ShieldHit();
  TurnOnBaseCollider();

  glm::vec3 position = hitPosition;
  glm::vec3 direction = hitDirection;
  SanitizeHit(position, force, direction);
  // Done before the rigidbody check, so a shield without a body still leaves its holder.
  GetTransform().SetParent(nullptr, true);
  platform::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  // An impulse does not move a kinematic body, so the body must be dynamic before the push below.
  body->SetIsKinematic(false);
  ResetRagdollRigidbody();
  body->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousSpeculative);
  glm::vec3 centre = GetTransform().Position();
  if (explosionPosition)
    centre = explosionPosition->Position();
  else
    platform::Log::Warning("ShieldRagdollHitbox on '{}' has no explosionPosition; it is pushed from its own position",
                           GetGameObject().Name());
  // A force of 20 gives 2 * 20 = 40; a non-finite force was replaced by 0, so the shield then
  // drops without a push.
  body->AddExplosionForce(kKnockOffForceMultiplier * force, centre, kKnockOffRadius, kKnockOffUpwardsModifier,
                          platform::ForceMode::Impulse);
}

void ShieldRagdollHitbox::TurnOnBaseCollider() {
  // The held collider goes off before the loose one comes on, so this swap does not leave both
  // enabled in between. Either may be missing.
  if (platform::Collider* held = weaponCollisionCollider.Get()) held->SetEnabled(false);
  if (platform::Collider* loose = baseCollider.Get()) loose->SetEnabled(true);
}

void ShieldRagdollHitbox::Describe(platform::ClassBuilder<ShieldRagdollHitbox>& c) {
  c.Name("Game.Hitboxes.ShieldRagdollHitbox", "Game");
  c.Base<RagdollHitbox>();
  c.Field("weaponCollisionCollider", &ShieldRagdollHitbox::weaponCollisionCollider);
  c.Field("baseCollider", &ShieldRagdollHitbox::baseCollider);
  c.Field("explosionPosition", &ShieldRagdollHitbox::explosionPosition);
}

}  // namespace Game::Hitboxes
