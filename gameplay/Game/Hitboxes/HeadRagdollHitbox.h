// SPDX-License-Identifier: MIT
// A character's head: a blow strong enough makes it burst. The burst hides the intact head's
// pieces, shows the burst pieces under rootParts and blows them apart; weaker blows are plain
// hits, and a push without a swipe on a character's head only tells the owner.
//
// A head bursts once. After the burst the head is hidden but its body is still part of the
// ragdoll, so later hits of any force are plain hits on it (cool-down, OnHit with the hit's own
// kind, a push of the head's body); the burst pieces are left to fly as they were sent.
#pragma once

#include <vector>

#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Hitboxes {

class HeadRagdollHitbox : public RagdollHitbox {
 public:
  static constexpr float kHeadExplosionMultiplier = 7.f;
  static constexpr float kBurstRadius = 10.f;
  static constexpr float kBurstUpwardsModifier = 0.1f;
  /// The burst pieces get force / this.
  static constexpr float kPartsForceDivisor = 6.f;

  HeadRagdollHitbox();

  /// Force at and above which a hit bursts the head.
  float activateExplosionForce = 30.f;
  /// Parent of the burst pieces; inactive until the burst.
  platform::Ref<platform::Transform> rootParts;
  /// The intact head's visible pieces, hidden by the burst.
  std::vector<platform::Ref<platform::GameObject>> headSceneObjects;
  /// The burst pieces: every rigidbody under rootParts, collected at creation.
  std::vector<platform::Ref<platform::Rigidbody>> partRigidbodies;

  void Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType, const glm::vec3& hitDirection) override;

  /// The head has burst (it does so once).
  bool IsExploded() const { return exploded_; }

  static void Describe(platform::ClassBuilder<HeadRagdollHitbox>& c);

 protected:
  /// The plain creation, then the burst pieces are collected, hidden and made kinematic.
  void VirtualCreate() override;

 private:
  void Burst(const glm::vec3& hitPosition, float force);

  bool exploded_ = false;
};

}  // namespace Game::Hitboxes
