// SPDX-License-Identifier: MIT
// The weapon the hand holds (one object template per weapon skin). The hand feeds it the swing's
// force and direction; when one of its active colliders begins touching an object that carries
// an IHit, it plays that target's haptic pattern and hits it at the first contact point. Two
// collider groups exist: one active while a swipe lets the weapon hit, one otherwise.
#pragma once

#include <glm/vec3.hpp>

#include "foundation/Gameplay/IHapticService.h"
#include "gameplay/Game/Weapon/EHitType.h"
#include "platform/Component.h"
#include "platform/ICollisionListener.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"

namespace Game::Weapon {

class WeaponController : public platform::Component,
                         public platform::Injectable<WeaponController>,
                         public platform::ICollisionListener {
 public:
  /// Where the hand holds the weapon, and where its trail is attached.
  platform::Ref<platform::Transform> handSpawnPointTransform;
  platform::Ref<platform::Transform> trailSpawnPointTransform;
  float minForce = 0.f;
  float maxForce = 1.f;
  /// Collider group active while swipe hits are allowed, and the one active otherwise.
  platform::Ref<platform::GameObject> canHitColliders;
  platform::Ref<platform::GameObject> canNotHitColliders;
  bool hitWithSwipe = true;
  float currentForce = 0.f;
  glm::vec3 currentHitDirection{0.f};

  /// Optional: without it hits still land, silently.
  void Construct(IHapticService* hapticController);

  platform::Transform* HandPoint() const { return handSpawnPointTransform.Get(); }
  platform::Transform* TrailPoint() const { return trailSpawnPointTransform.Get(); }

  bool CanHit() const { return hitWithSwipe; }
  /// Stores the flag and activates the matching collider group (the other one goes inactive).
  void SetCanHit(bool canHit);
  /// currentForce = minForce..maxForce by percentMaxForce clamped to [0, 1]; NaN counts as 0.
  void SetForce(float percentMaxForce);
  void SetHitDirection(const glm::vec3& hitDirection) { currentHitDirection = hitDirection; }

  void OnCollisionEnter(const platform::Collision& collision) override;

  static void Describe(platform::ClassBuilder<WeaponController>& c);

 protected:
  void Awake() override;

 private:
  IHapticService* hapticController_ = nullptr;
};

}  // namespace Game::Weapon
