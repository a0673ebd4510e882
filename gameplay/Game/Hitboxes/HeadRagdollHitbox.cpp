// SPDX-License-Identifier: MIT
#include "gameplay/Game/Hitboxes/HeadRagdollHitbox.h"

#include "platform/CollisionDetectionMode.h"
#include "platform/ForceMode.h"

namespace Game::Hitboxes {

// Adds a one-time burst to the ragdoll hitbox. Creation collects the bodies of the head's pieces
// and hides them; Hit then reports a push, passes the hit to the base class or calls Burst,
// depending on hit type, owner and force. Burst hides the head's objects, shows the pieces and
// throws them outwards. The exploded flag sends later strong hits to the base class.
HeadRagdollHitbox::HeadRagdollHitbox() {
  isActive = true;
  hitBoxOwner = EHitBoxOwner::Props;
  hapticTypes = platform::HapticPattern::HeavyImpact;
}

void HeadRagdollHitbox::VirtualCreate() {
  RagdollHitbox::VirtualCreate();
  // Emptied first so that a repeated call cannot list a piece twice and push it twice in a burst.
  partRigidbodies.clear();
  platform::Transform* parts = rootParts.Get();
  if (!parts) return;
  for (platform::Rigidbody* body : parts->GetGameObject().GetComponentsInChildren<platform::Rigidbody>(true))
    partRigidbodies.emplace_back(body);
  parts->GetGameObject().SetActive(false);
  for (const auto& ref : partRigidbodies) {
    platform::Rigidbody* body = ref.Get();
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousSpeculative);
  }
}

void HeadRagdollHitbox::Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType,
                            const glm::vec3& hitDirection) {
  if (!isActive) return;
  if (hitType == Weapon::EHitType::WeaponWithoutSwipe && hitBoxOwner == EHitBoxOwner::NPC) {
    // A push without a swipe: the character steps back; the head itself does not move.
    glm::vec3 position = hitPosition;
    glm::vec3 direction = hitDirection;
    // SanitizeHit wants a force to work on, but this push is reported with 0, so the result is
    // dropped.
    float ignored = 0.f;
    SanitizeHit(position, ignored, direction);
    OnHit(position, Weapon::EHitType::WeaponWithoutSwipe, 0.f);
    return;
  }
  // A force equal to the threshold bursts the head. The negated comparison sends a NaN force to
  // the ordinary hit instead.
  if (exploded_ || !(force >= activateExplosionForce)) {
    RagdollHitbox::Hit(hitPosition, force, hitType, hitDirection);
    return;
  }
  Burst(hitPosition, force);
}

void HeadRagdollHitbox::Burst(const glm::vec3& hitPosition, float force) {
  // Set before OnHit is raised, so a handler that strikes the head again cannot start a second
  // burst.
  exploded_ = true;
  glm::vec3 position = hitPosition;
  glm::vec3 direction(0.f);
  // Works on local copies, and the event and the explosions below all use its results. The
  // direction is only a placeholder, since a burst spreads from a point.
  SanitizeHit(position, force, direction);
  OnHit(position, Weapon::EHitType::ExplosionHead, force);

  if (platform::Rigidbody* body = rigidbody.Get())
    body->AddExplosionForce(force * kHeadExplosionMultiplier, position, kBurstRadius, kBurstUpwardsModifier,
                            platform::ForceMode::Impulse);
  for (const auto& object : headSceneObjects)
    if (platform::GameObject* go = object.Get()) go->SetActive(false);
  if (platform::Transform* parts = rootParts.Get()) parts->GetGameObject().SetActive(true);
  // All pieces are made dynamic before the next loop pushes any of them, because a kinematic body
  // would not respond to the force.
  for (const auto& ref : partRigidbodies) {
    if (platform::Rigidbody* piece = ref.Get()) {
      piece->SetIsKinematic(false);
      piece->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousSpeculative);
    }
  }
  for (const auto& ref : partRigidbodies) {
    if (platform::Rigidbody* piece = ref.Get())
      piece->AddExplosionForce(force / kPartsForceDivisor, position, kBurstRadius, 0.f, platform::ForceMode::Impulse);
  }
}

void HeadRagdollHitbox::Describe(platform::ClassBuilder<HeadRagdollHitbox>& c) {
  c.Name("Game.Hitboxes.HeadRagdollHitbox", "Game");
  c.Base<RagdollHitbox>();
  c.Field("activateExplosionForce", &HeadRagdollHitbox::activateExplosionForce);
  c.Field("rootParts", &HeadRagdollHitbox::rootParts);
  c.Field("headSceneObjects", &HeadRagdollHitbox::headSceneObjects);
}

}  // namespace Game::Hitboxes
