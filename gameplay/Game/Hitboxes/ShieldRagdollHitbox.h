// SPDX-License-Identifier: MIT
// The shield a character holds: the first hit of any kind and force knocks it off (it falls
// free, pushed away from explosionPosition, with its loose collider in place of the one that
// met the weapon) and raises ShieldHit; later hits do nothing. Switching the owner's hitboxes
// off does not concern it.
#pragma once

#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "platform/Collider.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Hitboxes {

class ShieldRagdollHitbox : public RagdollHitbox {
 public:
  static constexpr float kKnockOffForceMultiplier = 2.f;
  static constexpr float kKnockOffRadius = 10.f;
  static constexpr float kKnockOffUpwardsModifier = 0.1f;

  /// The first hit landed.
  platform::Event<> ShieldHit;

  /// The shield's collider while it is held.
  platform::Ref<platform::Collider> weaponCollisionCollider;
  /// Its collider once knocked off.
  platform::Ref<platform::Collider> baseCollider;
  /// The centre of the push that knocks it off.
  platform::Ref<platform::Transform> explosionPosition;

  bool IsActivated() const { return isActivated_; }

  /// Whatever the kind, the force, the active flag and the cool-down: knocks the shield off the
  /// first time, nothing after.
  void Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType, const glm::vec3& hitDirection) override;
  /// Does nothing: the shield stays hittable while the owner's other parts are switched off.
  void SetActiveHitbox(bool /*isEnabled*/) override {}
  /// Disables the held collider and enables the loose one.
  void TurnOnBaseCollider();

  static void Describe(platform::ClassBuilder<ShieldRagdollHitbox>& c);

 private:
  bool isActivated_ = false;
};

}  // namespace Game::Hitboxes
